#!/bin/bash
# The install rules: what lands where the desktop, man, bash-completion and software centres look
# for it (appstreamcli checks the installed tree as a whole: the metainfo, its desktop entry and
# icon), and make uninstall removes every file of the install's manifest.
#   install_test.sh SOURCE_DIR BUILD_DIR
set -u
source_dir=$1 build_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=1; }

# Installed into a folder of this test (cmake writes the manifest into the build directory).
prefix=$work/root/usr
cmake --install "$build_dir" --prefix "$prefix" > "$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }
find "$prefix" -type f | sed "s|^$prefix/||" | LC_ALL=C sort > "$work/files"
for file in bin/kynvw bin/kyntool share/applications/kynvw.desktop share/icons/hicolor/scalable/apps/kynvw.svg \
    share/man/man1/kynvw.1.gz share/man/man1/kyntool.1.gz share/bash-completion/completions/kyntool \
    share/metainfo/io.github.kynviewer.KynViewer.metainfo.xml share/doc/kyn-viewer/copyright \
    share/doc/kyn-viewer/changelog.gz share/doc/kyn-viewer/html/index.html; do
    grep -qxF "$file" "$work/files" || fail "not installed: $file"
done
grep -v -e '^bin/' -e '^share/' "$work/files" | grep . && fail "installed outside bin/ and share/"

appstreamcli validate-tree --no-net "$work/root" > "$work/tree.log" 2>&1 || fail "appstreamcli validate-tree: $(cat "$work/tree.log")"
grep -E '^[EW]: ' "$work/tree.log" && fail "appstreamcli validate-tree warns"
desktop-file-validate "$prefix/share/applications/kynvw.desktop" || fail "installed desktop entry"

# make uninstall with this install's manifest leaves no file behind.
mkdir "$work/build"
grep -F "$prefix/" "$build_dir/install_manifest.txt" > "$work/build/install_manifest.txt"
make -s -C "$source_dir" uninstall INSTALL_BUILD="$work/build" > "$work/uninstall.log" 2>&1 ||
    fail "make uninstall: $(cat "$work/uninstall.log")"
left=$(find "$prefix" -type f)
[[ -z $left ]] || fail "left after make uninstall: $left"
exit $failures
