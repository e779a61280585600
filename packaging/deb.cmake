# The Debian package kyn-viewer_VERSION-1_ARCH.deb, made by CPack from the install rules (make deb).
# The maintainer and the release are those of the newest entry of changelog.Debian, so the
# package's control file and its changelog cannot disagree.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/changelog.Debian KYN_DEB_TRAILER REGEX "^ -- " LIMIT_COUNT 1)
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/changelog.Debian KYN_DEB_HEADER REGEX "^kyn-viewer " LIMIT_COUNT 1)
string(REGEX REPLACE "^ -- (.*>)  .*$" "\\1" KYN_DEB_MAINTAINER "${KYN_DEB_TRAILER}")
string(REGEX REPLACE "^kyn-viewer \\(([^-]*)-([^)]*)\\).*$" "\\1;\\2" KYN_DEB_VERSION "${KYN_DEB_HEADER}")
list(GET KYN_DEB_VERSION 0 KYN_DEB_UPSTREAM)
list(GET KYN_DEB_VERSION 1 KYN_DEB_RELEASE)
if(NOT KYN_DEB_UPSTREAM STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "changelog.Debian is for ${KYN_DEB_UPSTREAM}, the project is ${PROJECT_VERSION}")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kyn-viewer)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the KYN Viewer developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewer for KYN genealogy databases and GEDCOM files")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${KYN_DEB_RELEASE})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KYN_DEB_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The synopsis is the summary above; CPack indents these lines and writes the empty one as " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "KYN Viewer shows the family data of a KYN genealogy database, a folder of
fixed-size record files written by an older family-history program, and of
GEDCOM files from today's genealogy programs, which it imports. It shows the
pedigree of any person over two to six generations, walks the family with
the mouse and dialogs, and prints pedigree charts (one, or a linked set that
follows every line of ancestors) and family group sheets, to CUPS printers or
PDF files. It never writes to a database.

kyntool runs the same code on the command line: pedigree tables, fields,
printed charts and sheets, GEDCOM export and import.")
# The libraries come from dpkg-shlibdeps; every layout measures its texts with Liberation's fonts,
# which no library names.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
# Where Liberation's are the only fonts, fontconfig gives its monospaced face for "sans-serif", the
# face of the menus and boxes.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
