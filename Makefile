# Thin front over the CMake presets and scripts/. Every target installs what is missing first.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: all deps run test bench fuzz soak balance screenshots clean android-check arm64-check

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

# A thousand autoplayed bouts across the six levels in the sanitizer build (SOAK_BOUTS to change).
SOAK_BOUTS ?= 1000
soak: deps
	@SOAK_BOUTS=$(SOAK_BOUTS) scripts/soak.sh

# N autoplayed bouts a level, headless: the balance table of docs/balance.md.
BOUTS ?= 20
balance: deps
	@scripts/balance.sh $(BOUTS)

# The Android side checked offline: the host activity, the APK's packaging and signing (docs/android.md).
android-check:
	@scripts/install-deps.sh --android
	@scripts/android-check.sh

# The game on 64-bit ARM: cross-built, its tests and a bout of every level run under qemu and compared
# with x86-64 (docs/android.md). Not part of `make test`.
arm64-check:
	@scripts/install-deps.sh --arm64
	@JOBS=$(JOBS) scripts/arm64-check.sh

# The README's pictures, made by the game itself.
screenshots: all
	@scripts/screenshots.sh build/release/bladeband

clean:
	rm -rf build
