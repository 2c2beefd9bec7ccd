# Thin front over the CMake presets and scripts/. Every target installs what is missing first.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: all deps run test bench screenshots clean android-check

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

# The Android side checked offline: the host activity, the APK's packaging and signing (docs/android.md).
android-check:
	@scripts/install-deps.sh --android
	@scripts/android-check.sh

# The README's pictures, made by the game itself.
screenshots: all
	@scripts/screenshots.sh build/release/bladeband

clean:
	rm -rf build
