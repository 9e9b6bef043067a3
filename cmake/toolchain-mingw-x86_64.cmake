# SPDX-License-Identifier: MIT
# Cross build for 64-bit Windows with Debian's mingw-w64 x86_64 compilers
# (package g++-mingw-w64-x86-64); the built programs and tests run under
# wine64 (package wine64), in a 64-bit wine prefix of the build's own.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(SEEKRA_MINGW_PREFIX x86_64-w64-mingw32)
# The 64-bit loader itself: Debian's wine script prefers the 32-bit one
# whenever wine32 is installed too.
set(SEEKRA_WINE_NAMES wine64)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw-common.cmake)
