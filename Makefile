# The two commands that matter: `make run` builds and runs the program, and needs nothing but
# CMake, make and a C++ compiler; `make test` installs what the tests need, builds everything and
# runs the whole suite, the sanitizer build, the portable build and the package included.

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local

# The Debian packages, by what needs them. `deps-<purpose>` installs one list.
BUILD_PACKAGES := cmake make g++
WINDOWS_PACKAGES := $(BUILD_PACKAGES) g++-mingw-w64-x86-64 wine wine64
# The DOS build needs g++'s 32-bit support, g++-12-multilib: the g++-multilib package that pulls
# it in conflicts with Debian's cross compilers, the Linux archives' arm64 one among them.
DOS_PACKAGES := $(BUILD_PACKAGES) g++-12-multilib nasm
# The package check renders the man page (groff, man) and reads its whatis line (man-db's lexgrog).
PACKAGE_PACKAGES := $(BUILD_PACKAGES) dpkg-dev lintian groff-base man-db
WEB_PACKAGES := cmake make clang-14 lld-14 llvm-14 binaryen wasi-libc libc++-14-dev-wasm32 \
                libclang-rt-14-dev-wasm32
WEBTEST_PACKAGES := $(WEB_PACKAGES) $(BUILD_PACKAGES) pkg-config libvterm-dev nodejs chromium \
                    python3
LINUX_PACKAGES := $(BUILD_PACKAGES) g++-aarch64-linux-gnu
DIST_PACKAGES := $(PACKAGE_PACKAGES) $(WINDOWS_PACKAGES) $(DOS_PACKAGES) $(WEB_PACKAGES) \
                 $(LINUX_PACKAGES) zip git
TEST_PACKAGES := $(BUILD_PACKAGES) pkg-config libgtest-dev libgmock-dev libvterm-dev \
                 clang libclang-rt-14-dev $(DIST_PACKAGES) dosbox unzip \
                 qemu-user-static
BENCH_PACKAGES := $(BUILD_PACKAGES) pkg-config valgrind libncurses-dev libbenchmark-dev \
                  libvterm-dev
DEPS_LISTS := build test package dist bench windows dos linux web webtest

.PHONY: all build run test unit portable asan deb package-check dist dist-check dist-reproducible install \
        configurations bench fuzz fuzz-build clean windows windows-test dos dos-test linux web web-test \
        screenshot $(addprefix deps-,$(DEPS_LISTS))

all: build

# Installs the missing packages of a list: with apt-get when run as root, otherwise it names the
# one command to type. Where there is no dpkg, the packages are left to the user.
define install_missing
	@command -v dpkg-query >/dev/null || exit 0; \
	missing=$$(for p in $(sort $(1)); do dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "installing:" $$missing; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing </dev/null; \
	  else \
	    echo "missing packages; run: sudo apt-get install -y" $$missing; exit 1; \
	  fi; \
	fi
endef

# deps-build, deps-test, ... each install the list of the same name.
$(addprefix deps-,$(DEPS_LISTS)): deps-%:
	$(call install_missing,$($(shell echo $* | tr a-z A-Z)_PACKAGES))

# The program alone. A build tree that is already configured (with the tests, say) is kept as
# it is; only the program is built in it.
build: deps-build
	@test -f build/CMakeCache.txt || cmake --preset program
	cmake --build build --target symcheck -j $(JOBS)

run: build
	./build/symcheck

# The one sequence every preset's tree goes through: configure it, then build it. A preset with
# tests then runs them under the test preset of the same name.
define build_preset
	cmake --preset $(1)
	cmake --build --preset $(1) -j $(JOBS)
endef
define test_preset
	$(call build_preset,$(1))
	ctest --preset $(1)
endef
# The suite of another build of the program: the build given to the tests' configuration in
# build/ (a cache variable), the suite's program built there and the suite's test preset run.
define suite_of_build
	cmake --preset default -D$(2)
	cmake --build --preset default --target $(3) -j $(JOBS)
	ctest --preset $(1)
endef

# The program and its tests in build/, optimised with debug information.
unit: deps-test
	$(call test_preset,default)

# A Release build on portable POSIX calls alone, its unit and end-to-end tests run.
portable: deps-test
	$(call test_preset,portable)

asan: deps-test
	$(call test_preset,asan)

# The .deb of a Release build installed under /usr, in build-package/. CPack gives the .deb's own
# members the modes of the umask, so it runs under the usual one.
deb: deps-package
	$(call build_preset,package)
	umask 022 && cpack --preset deb

package-check: deb
	tests/install/check_install.sh build-package

# Every download carries one time, the last commit's (or the SOURCE_DATE_EPOCH given), so that
# one commit gives the same bytes wherever and whenever it is built.
ifeq ($(origin SOURCE_DATE_EPOCH),undefined)
SOURCE_DATE_EPOCH := $(shell git log -1 --format=%ct 2>/dev/null)
endif
ifneq ($(SOURCE_DATE_EPOCH),)
export SOURCE_DATE_EPOCH
endif

# What a user downloads, in dist/: the .deb, a Windows .zip, a DOS .zip, the web page in one file
# and the page's files for a server in a .zip, named with the version.
dist: deps-dist deb windows dos web linux
	cmake/dist.sh build-package build-windows build-dos build-web build-linux-x86_64 \
	              build-linux-aarch64 dist

# Each download unpacked, and the program inside run: directly, under wine, in dosbox, in
# headless chromium and under node; the Linux archives' programs on the shared plain cases
# against the host build, the arm64 one under qemu.
dist-check: deps-test deps-webtest dist
	$(web_test_modules)
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS) --target symcheck given_program_tests
	WINEPREFIX=$(CURDIR)/build/tests/windows/wineprefix tests/install/check_dist.sh build-package dist \
	  build/tests/install/given_program_tests

# Two fresh clones of the last commit at other paths, each given `make dist` in its own time zone:
# the downloads must be the same byte for byte.
dist-reproducible: deps-dist
	tests/install/check_reproducible.sh $(JOBS)

install: build
	cmake --install build --prefix $(PREFIX)

# The builds the suites of build/ run beside the host's; build/ is configured with them before
# its first build, so that no later suite changes its configuration and rebuilds it.
WINDOWS_SUITE_BUILD := SYMCHECK_WINDOWS_PROGRAM=$(CURDIR)/build-windows/symcheck.exe
DOS_SUITE_BUILD := SYMCHECK_DOS_PROGRAM=$(CURDIR)/build-dos/SYMCHECK.COM

test: deps-test
	cmake --preset default -D$(WINDOWS_SUITE_BUILD) -D$(DOS_SUITE_BUILD) >/dev/null
	$(MAKE) --no-print-directory unit
	$(MAKE) --no-print-directory portable
	$(MAKE) --no-print-directory windows-test
	$(MAKE) --no-print-directory dos-test
	$(MAKE) --no-print-directory web-test
	$(MAKE) --no-print-directory asan
	$(MAKE) --no-print-directory package-check
	$(MAKE) --no-print-directory dist-check
	$(MAKE) --no-print-directory dist-reproducible
	$(MAKE) --no-print-directory fuzz-build
	fuzz/run_fuzzers.sh $(FUZZ_TEST_SECONDS)

# The whole tree, tests included, in the three build types with both compilers; slow, and not
# part of `test`.
CONFIGURATIONS := Release Debug RelWithDebInfo
COMPILERS := g++ clang++
configurations: deps-test
	@set -e; for compiler in $(COMPILERS); do for type in $(CONFIGURATIONS); do \
	  dir=build-configurations/$$compiler-$$type; \
	  echo "== $$compiler $$type"; \
	  cmake -S . -B $$dir -DCMAKE_CXX_COMPILER=$$compiler -DCMAKE_BUILD_TYPE=$$type \
	        -DSYMCHECK_TESTS=ON -DSYMCHECK_WERROR=ON >/dev/null; \
	  cmake --build $$dir -j $(JOBS) >/dev/null; \
	done; done; echo "all configurations built"

# The Linux archives' programs, linked statically: build-linux-x86_64/symcheck with the host's g++
# and build-linux-aarch64/symcheck for arm64 with Debian's cross compiler.
linux: deps-linux
	$(call build_preset,linux-x86_64)
	$(call build_preset,linux-aarch64)

# The DOS program, build-dos/SYMCHECK.COM, from the same sources with Debian's g++ for 16 bits.
dos: deps-dos
	$(call build_preset,dos)

# The DOS suites: SYMCHECK.COM on the dosbox emulator's DOS and BIOS, headless, given to the
# tests' configuration; the emulator's launches are the suites' ctest fixture.
dos-test: deps-test dos
	$(call suite_of_build,dos,$(DOS_SUITE_BUILD),dos_tests)

# The Windows program, cross-compiled with mingw-w64 and linked statically.
windows: deps-windows
	$(call build_preset,windows)

# The Windows program under wine, given to the tests' configuration; the wine prefix in the build
# tree is made ready by the suite's ctest fixture.
windows-test: deps-test windows
	$(call suite_of_build,windows,$(WINDOWS_SUITE_BUILD),windows_tests)

# The web page in build-web/: index.html with symcheck.css, symcheck.js and symcheck.wasm for a
# static server, symcheck.html in one file for opening from disk, symcheck.mjs for node.
web: deps-web
	$(call build_preset,web)

# The web tests' node modules (puppeteer-core, axe-core), from the lock file in tests/web/.
web_test_modules = cd tests/web && npm ci --no-audit --no-fund --loglevel=error

# The page in headless chromium and plain mode under node on the shared cases, against the host
# build. The test files run side by side, one per job: most of their time is spent waiting on
# the browser and the host build's settling.
web-test: deps-webtest web
	$(call build_preset,web-host)
	$(web_test_modules)
	SYMCHECK_HOST=$(CURDIR)/build-web-host/symcheck \
	HOST_SCREEN=$(CURDIR)/build-web-host/tests/web/host_screen \
	SYMCHECK_CASES=$(CURDIR)/build-web-host/tests/harness/cases.json \
	  node --test --test-concurrency=$(JOBS) tests/web/

# doc/screen.png, the README's picture: the page after a typical session.
screenshot: deps-webtest web
	$(web_test_modules)
	node tests/web/screenshot.mjs doc/screen.png

# The fuzz targets run for FUZZ_SECONDS each, then the soaks drive the built program: through
# pipes and files, and in a pseudo-terminal.
FUZZ_SECONDS ?= 300
FUZZ_TEST_SECONDS ?= 15
SOAK_RUNS ?= 10000
CONSOLE_SOAK_RUNS ?= 300

fuzz-build: deps-test
	cmake -S fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	cmake --build build-fuzz -j $(JOBS)

fuzz: build fuzz-build
	fuzz/run_fuzzers.sh $(FUZZ_SECONDS)
	./build-fuzz/soak --runs $(SOAK_RUNS) --program build/symcheck
	./build-fuzz/console_soak --runs $(CONSOLE_SOAK_RUNS)

# Figures, not tests: the program against reference programs, side by side; never part of `test`.
bench: deps-bench build
	$(call build_preset,bench)
	./build-bench/bench/bench_suite --symcheck ./build/symcheck

clean:
	rm -rf build build-asan build-bench build-fuzz build-portable build-package build-configurations \
	       build-windows build-dos build-web build-web-host build-linux-x86_64 build-linux-aarch64 \
	       dist
