# SPDX-License-Identifier: MIT
# Cross build for 32-bit Windows with Debian's mingw-w64 i686 compilers
# (package g++-mingw-w64-i686); the built programs and tests run under wine.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(SEEKRA_MINGW_PREFIX i686-w64-mingw32)
# Debian's wine starts its 32-bit loader when wine32 is installed.
set(SEEKRA_WINE_NAMES wine)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw-common.cmake)
