# KYN Viewer: `make run` starts the viewer on the demo database, `make test` builds and runs every test.
# Both install what a fresh Debian 12 machine lacks, configure and build first.

PACKAGES := g++ cmake make qt6-base-dev libgl-dev fonts-liberation libgtest-dev libgmock-dev \
            libbenchmark-dev poppler-utils clang libclang-rt-14-dev cups printer-driver-cups-pdf \
            xvfb xauth libgedcom-perl libqpdf-dev qpdf pkg-config desktop-file-utils qt6-gtk-platformtheme
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
JOBS ?= $(shell nproc)
BUILD := build
FUZZ_SECONDS ?= 60

.PHONY: all deps configure build run test test-main test-asan fuzz-build bench fuzz install clean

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
	  $$f -max_total_time=$(FUZZ_SECONDS) -timeout=10 -artifact_prefix=build-fuzz/artifacts/$$name- \
	    build-fuzz/corpus/$$name fuzz/corpus/$$name || exit 1; \
	done

# The benchmarks need only their own Release build, not the tests.
bench: deps
	@[ -f build-bench/CMakeCache.txt ] || cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DKYN_TESTS=OFF -DKYN_BENCH=ON
	cmake --build build-bench -j $(JOBS)
	./build-bench/kynbench

install: build
	cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

clean:
	rm -rf $(BUILD) build-asan build-fuzz build-bench
