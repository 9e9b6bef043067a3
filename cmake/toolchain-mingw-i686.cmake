# Cross build for 32-bit Windows with Debian's mingw-w64 i686 compilers
# (package g++-mingw-w64-i686); the built programs and tests run under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(SEEKRA_MINGW_PREFIX i686-w64-mingw32)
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
find_program(SEEKRA_WINE NAMES wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${SEEKRA_WINE})
