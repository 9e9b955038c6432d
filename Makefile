# The two commands that matter: `make run` builds and runs the program; `make test` installs what
# is missing, builds everything and runs the whole suite, sanitizer build included.

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PACKAGES := cmake make g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev libvterm-dev \
            clang libclang-rt-14-dev g++-multilib nasm dosbox

BENCH_PACKAGES := valgrind libncurses-dev libbenchmark-dev libvterm-dev

.PHONY: all build run test deps unit asan bench fuzz fuzz-build clean dos dos-test

all: build

build:
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)

# The DOS program, build-dos/SYMCHECK.COM, from the same sources with Debian's g++ for 16 bits.
dos: deps
	cmake --preset dos >/dev/null
	cmake --build --preset dos -j $(JOBS)

# The DOS suites: SYMCHECK.COM on the dosbox emulator's DOS and BIOS, headless, compared with the
# host build. One emulator launch per suite.
dos-test: deps build dos
	./build/tests/dos/dos_tests

run: build
	./build/symcheck

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "installing:" $$missing; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	  else \
	    echo "missing packages; run: sudo apt-get install -y" $$missing; exit 1; \
	  fi; \
	fi

unit: deps build
	ctest --preset default

asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

test: deps build
	ctest --preset default
	$(MAKE) --no-print-directory dos-test
	$(MAKE) --no-print-directory asan
	$(MAKE) --no-print-directory fuzz-build
	fuzz/run_fuzzers.sh $(FUZZ_TEST_SECONDS)

# The fuzz targets run for FUZZ_SECONDS each, then the soaks drive the built program: through
# pipes and files, and in a pseudo-terminal.
FUZZ_SECONDS ?= 300
FUZZ_TEST_SECONDS ?= 15
SOAK_RUNS ?= 10000
CONSOLE_SOAK_RUNS ?= 300

fuzz-build:
	cmake -S fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	cmake --build build-fuzz -j $(JOBS)

fuzz: deps build fuzz-build
	fuzz/run_fuzzers.sh $(FUZZ_SECONDS)
	./build-fuzz/soak --runs $(SOAK_RUNS) --program build/symcheck
	./build-fuzz/console_soak --runs $(CONSOLE_SOAK_RUNS)

# Figures, not tests: the program against reference programs, side by side; never part of `test`.
bench:
	@$(MAKE) --no-print-directory deps PACKAGES="$(PACKAGES) $(BENCH_PACKAGES)"
	@$(MAKE) --no-print-directory build
	cmake --preset bench >/dev/null
	cmake --build --preset bench -j $(JOBS)
	./build-bench/bench/bench_suite --symcheck ./build/symcheck

clean:
	rm -rf build build-asan build-bench build-fuzz build-dos
