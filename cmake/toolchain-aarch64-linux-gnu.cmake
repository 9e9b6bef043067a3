# SPDX-License-Identifier: MIT
# Cross build for 64-bit ARM Linux with Debian's GNU compilers (package
# g++-aarch64-linux-gnu); the built programs and tests run under qemu's user
# mode emulator (package qemu-user), which finds the target's C and C++
# libraries under /usr/aarch64-linux-gnu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(SEEKRA_CROSS_PREFIX aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${SEEKRA_CROSS_PREFIX}-gcc)
set(CMAKE_CXX_COMPILER ${SEEKRA_CROSS_PREFIX}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${SEEKRA_CROSS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# CTest, GoogleTest's test discovery and the tests that start prowlr run
# every target program through the emulator.
find_program(SEEKRA_QEMU NAMES qemu-aarch64 qemu-aarch64-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${SEEKRA_QEMU};-L;/usr/${SEEKRA_CROSS_PREFIX})
