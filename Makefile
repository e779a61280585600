# KYN Viewer: `make run` starts the viewer on the demo database, `make test` builds and runs every test.
# Both install what a fresh Debian 12 machine lacks, configure and build first.

PACKAGES := g++ cmake make qt6-base-dev libgl-dev fonts-liberation libgtest-dev libgmock-dev \
            libbenchmark-dev poppler-utils clang libclang-rt-14-dev cups printer-driver-cups-pdf \
            xvfb xauth libgedcom-perl libqpdf-dev qpdf pkg-config desktop-file-utils libpaper-dev \
            appstream bash-completion man-db dpkg-dev file lintian qt6-gtk-platformtheme
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
JOBS ?= $(shell nproc)
BUILD := build
FUZZ_SECONDS ?= 60
PREFIX ?= /usr/local
INSTALL_BUILD ?= build-release

.PHONY: all deps configure build run test test-main test-asan fuzz-build bench fuzz install uninstall deb clean

all: build

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get update && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing; \
	fi

# make test's three builds treat warnings as errors (a build directory made before that is
# configured again once).
configure: deps
	@grep -qs '^KYN_WERROR:BOOL=ON' $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKYN_WERROR=ON

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/kynvw $(BUILD)/samples/demo

# The tests, then the same tests under AddressSanitizer and UndefinedBehaviorSanitizer, then a
# compile of the fuzz targets with clang so that build never rots.
test: test-main test-asan fuzz-build

test-main: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 300

test-asan: deps
	@grep -qs '^KYN_WERROR:BOOL=ON' build-asan/CMakeCache.txt || cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DKYN_SANITIZE=ON -DKYN_WERROR=ON
	cmake --build build-asan -j $(JOBS)
	cd build-asan && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=0 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=$(CURDIR)/tests/ubsan.supp \
	  ctest --output-on-failure -j $(JOBS) --timeout 600

# Only the fuzz targets and the libraries they link (target kynfuzz): the viewer, kyntool and the
# tests are not built under clang.
fuzz-build: deps
	@grep -qs '^KYN_WERROR:BOOL=ON' build-fuzz/CMakeCache.txt || CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKYN_FUZZ=ON -DKYN_TESTS=OFF -DKYN_WERROR=ON
	cmake --build build-fuzz -j $(JOBS) --target kynfuzz

fuzz: fuzz-build
	@for f in build-fuzz/fuzz_*; do \
	  [ -x "$$f" ] || continue; name=$$(basename $$f); \
	  mkdir -p build-fuzz/corpus/$$name build-fuzz/artifacts; \
	  echo "== $$name ($(FUZZ_SECONDS) s)"; \
	  maxlen=""; [ $$name = fuzz_gedcom_reader ] && maxlen=-max_len=1048576; \
	  $$f -max_total_time=$(FUZZ_SECONDS) -timeout=10 $$maxlen -artifact_prefix=build-fuzz/artifacts/$$name- \
	    build-fuzz/corpus/$$name fuzz/corpus/$$name || exit 1; \
	done

# The benchmarks need only their own Release build, not the tests.
bench: deps
	@[ -f build-bench/CMakeCache.txt ] || cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DKYN_TESTS=OFF -DKYN_BENCH=ON
	cmake --build build-bench -j $(JOBS)
	./build-bench/kynbench

# What a user installs: a Release build of the programs alone (no tests, warnings not errors),
# stripped, into PREFIX; through sudo when PREFIX cannot be written. $(INSTALL_BUILD)/
# install_manifest.txt lists every file installed, which uninstall removes.
install: deps
	cmake -S . -B $(INSTALL_BUILD) -DCMAKE_BUILD_TYPE=Release -DKYN_TESTS=OFF -DKYN_WERROR=OFF -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build $(INSTALL_BUILD) -j $(JOBS) --target kynvw kyntool manpages docs
	$$(mkdir -p $(PREFIX) 2>/dev/null; [ -w $(PREFIX) ] || echo $(SUDO)) cmake --install $(INSTALL_BUILD) --strip

uninstall:
	@[ -f $(INSTALL_BUILD)/install_manifest.txt ] || { echo "Nothing was installed from here (no $(INSTALL_BUILD)/install_manifest.txt)"; exit 1; }
	@if xargs -d '\n' -r sh -c 'for f; do [ -w "$${f%/*}" ] || exit 1; done' _ < $(INSTALL_BUILD)/install_manifest.txt; \
	then s=; else s="$(SUDO)"; fi; $$s xargs -d '\n' -r rm -fv < $(INSTALL_BUILD)/install_manifest.txt

# The Debian package build-deb/kyn-viewer_VERSION-1_ARCH.deb, from the same install rules into /usr,
# dated by packaging/changelog.Debian and compiled with Debian's hardening flags (dpkg-buildflags);
# lintian must find no error in it.
deb: deps
	export DEB_BUILD_MAINT_OPTIONS=hardening=+all && eval "$$(dpkg-buildflags --export=sh)" && \
	  CXXFLAGS="$$CXXFLAGS $$CPPFLAGS" cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=Release -DKYN_TESTS=OFF \
	  -DKYN_WERROR=OFF -DKYN_DEB=ON -DCMAKE_INSTALL_PREFIX=/usr
	SOURCE_DATE_EPOCH=$$(dpkg-parsechangelog -l packaging/changelog.Debian -STimestamp) cmake --build build-deb -j $(JOBS)
	cd build-deb && cpack -G DEB
	lintian --fail-on error --info build-deb/kyn-viewer_*.deb

clean:
	rm -rf $(BUILD) build-asan build-fuzz build-bench build-release build-deb
