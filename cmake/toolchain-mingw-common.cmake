# SPDX-License-Identifier: MIT
# What the Windows cross builds share, included by toolchain-mingw-i686.cmake
# and toolchain-mingw-x86_64.cmake once they have named the target's
# processor (CMAKE_SYSTEM_PROCESSOR), its mingw-w64 tool prefix
# (SEEKRA_MINGW_PREFIX) and the wine loader that runs its programs
# (SEEKRA_WINE_NAMES, searched in order).
set(CMAKE_SYSTEM_NAME Windows)

# The "-posix" compilers: with GCC 12 only their thread model gives the C++
# standard library std::thread, which the tests use. Their runtime needs
# winpthread, which the project links statically (see the top-level list).
set(CMAKE_C_COMPILER ${SEEKRA_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SEEKRA_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${SEEKRA_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${SEEKRA_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# CTest, and GoogleTest's test discovery, start every Windows program through
# wine. WINEPREFIX and WINEDEBUG come from the test preset.
find_program(SEEKRA_WINE NAMES ${SEEKRA_WINE_NAMES} PATHS /usr/lib/wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${SEEKRA_WINE})
