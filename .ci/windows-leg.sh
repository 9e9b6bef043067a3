#!/usr/bin/env bash
# The 32-bit Windows leg of CI: cross-builds seekra.dll, prowlr.exe and every
# test with mingw-w64 (i686), runs the whole suite under wine, then runs
# prowlr.exe once as a user would. Installs what it needs when it is missing.
# Exits non-zero on the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

needed=()
command -v i686-w64-mingw32-g++-posix >/dev/null || needed+=(g++-mingw-w64-i686)
command -v wine >/dev/null || needed+=(wine)
# The 32-bit wine loader: without it wine cannot start an i686 program.
dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q "install ok installed" || needed+=(wine32:i386)
[ -d /usr/src/googletest ] || needed+=(googletest)
if [ ${#needed[@]} -gt 0 ]; then
  dpkg --print-foreign-architectures | grep -qx i386 || as_root dpkg --add-architecture i386
  as_root apt-get update -qq
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends "${needed[@]}"
fi

build=build/windows-i686
# A wine prefix of the build's own, made before the tests start so that its
# first, slow start cannot run into a test's time limit. The test preset sets
# the same two variables.
export WINEPREFIX="$PWD/$build/wine"
export WINEDEBUG=-all
mkdir -p "$build"
wineboot --init
wineserver --wait

cmake --workflow --preset windows-i686

# Smoke test: "Tiger" is planted at the animals offset, so all four searches
# must report that offset. Windows ends lines with "\r\n".
output="$(wine "$build/bin/prowlr.exe" Tiger | tr -d '\r')"
printf '%s\n' "$output"
offset="$(printf '%s\n' "$output" | sed -n 's/^Animals offset = \([0-9]*\)$/\1/p')"
[ -n "$offset" ] || { echo "prowlr.exe printed no animals offset" >&2; exit 1; }
for search in Find3 FindIC3 FindBackward3 FindBackwardIC3; do
  printf '%s\n' "$output" | grep -Eqx "${search}\(\) offset = ${offset}, time=[0-9]+ msec" ||
    { echo "prowlr.exe: ${search}() did not report offset ${offset}" >&2; exit 1; }
done
[ "$(printf '%s\n' "$output" | wc -l)" -eq 5 ] || { echo "prowlr.exe printed other than five lines" >&2; exit 1; }
echo "windows-i686: suite passed under wine, prowlr.exe Tiger found all four"
