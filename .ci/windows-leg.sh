#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A Windows leg of CI, for the target named by its argument: i686 (32-bit) or
# x64 (64-bit). Cross-builds seekra.dll (and seekra.lib, its import library
# for Visual Studio), prowlr.exe and every test with mingw-w64, runs the
# whole suite under wine, then runs prowlr.exe once as a user would. Installs
# what it needs when it is missing. Exits non-zero on the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."

target="${1:?usage: .ci/windows-leg.sh i686|x64}"
case "$target" in
  i686)
    compiler=i686-w64-mingw32-g++-posix compiler_package=g++-mingw-w64-i686
    # The 32-bit wine loader, which Debian's wine script starts when it is
    # installed; without it wine cannot start an i686 program.
    wine=(wine) loader=/usr/lib/wine/wine loader_package=wine32:i386 ;;
  x64)
    compiler=x86_64-w64-mingw32-g++-posix compiler_package=g++-mingw-w64-x86-64
    # The 64-bit loader itself: Debian's wine script would start the 32-bit
    # one whenever wine32 is installed too, and that refuses 64-bit programs.
    wine=(/usr/lib/wine/wine64) loader=/usr/lib/wine/wine64 loader_package=wine64 ;;
  *) echo "unknown Windows target: $target (i686 or x64)" >&2; exit 2 ;;
esac
preset="windows-$target"
build="build/$preset"

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

needed=()
command -v "$compiler" >/dev/null || needed+=("$compiler_package")
command -v wine >/dev/null || needed+=(wine)
[ -x "$loader" ] || needed+=("$loader_package")
[ -d /usr/src/googletest ] || needed+=(googletest)
# llvm-dlltool makes seekra.lib, the import library for Visual Studio.
command -v llvm-dlltool >/dev/null || needed+=(llvm)
if [ ${#needed[@]} -gt 0 ]; then
  if [[ " ${needed[*]} " == *:i386* ]]; then
    dpkg --print-foreign-architectures | grep -qx i386 || as_root dpkg --add-architecture i386
  fi
  as_root apt-get update -qq
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends "${needed[@]}"
fi

# A wine prefix of the build's own, made by the target's loader (so 64-bit
# for x64), before the tests start so that its first, slow start cannot run
# into a test's time limit. The test preset sets the same two variables.
export WINEPREFIX="$PWD/$build/wine"
export WINEDEBUG=-all
mkdir -p "$build"
"${wine[@]}" wineboot --init
wineserver --wait

cmake --preset "$preset"
cmake --build --preset "$preset"
# Now and then a test fails under wine in no time at all (0.00 s, where it
# takes a fifth of a second), and passes in every rerun and on Linux. Failed
# tests run once more: a real failure fails both times.
if ! ctest --preset "$preset"; then
  echo "$preset: running the failed tests once more under wine"
  ctest --preset "$preset" --rerun-failed
fi

# prowlr.exe once as a user runs it.
.ci/prowlr-smoke.sh "${wine[@]}" "$build/bin/prowlr.exe"
echo "$preset: suite passed under wine, prowlr.exe Tiger found all four"
