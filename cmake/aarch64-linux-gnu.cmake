# Cross-building for 64-bit ARM Linux (the phones' processor) with Debian's aarch64 cross compiler
# and the arm64 development packages installed side by side with the machine's own (multiarch).
# scripts/arm64-check.sh (make arm64-check) configures build/arm64 with it; the test programs run
# through qemu's user-mode emulator, which ctest calls for every test.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Libraries and headers come from the arm64 packages only (/usr/lib/aarch64-linux-gnu, the cross
# compiler's own /usr/aarch64-linux-gnu); programs (javac, the asset index script) from the machine.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# The programs run on the arm64 loader and C library installed in the machine's own root (multiarch,
# the same release as everything else there), so qemu takes no -L prefix. The cross compiler's own
# C library under /usr/aarch64-linux-gnu is an older build: a program loaded with it (qemu -L
# /usr/aarch64-linux-gnu) against the multiarch libraries hangs in its first pthread_create.
find_program(BLADEBAND_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${BLADEBAND_QEMU_AARCH64})
