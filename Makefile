# Thin front over the CMake presets and scripts/. Every target installs what is missing first.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: all deps run test bench fuzz clean

all: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

deps:
	@scripts/install-deps.sh

run: all
	./build/release/bladeband $(ARGS)

test: deps
	@scripts/test.sh

bench: deps
	@scripts/bench.sh

# Every libFuzzer harness for FUZZ_TIME seconds (default 120), from the shipped files.
FUZZ_TIME ?= 120
fuzz:
	@FUZZ_TIME=$(FUZZ_TIME) scripts/fuzz.sh

clean:
	rm -rf build
