#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A Visual Studio user's program against an unpacked Windows .zip: the C
# consumer in tests/msvc is compiled for clang's *-pc-windows-msvc target and
# linked by lld-link, the Microsoft linker's counterpart, against the .zip's
# lib/seekra.lib (not MinGW's libseekra.dll.a), then run under wine beside
# the .zip's seekra.dll. It uses no C runtime, so no Windows SDK is needed;
# its few KERNEL32 functions come through an import library made here.
# Exits non-zero when it does not link, load or answer right.
#
#   .ci/msvc-consumer.sh i686|x64 ROOT WINE-LOADER
set -euo pipefail
cd "$(dirname "$0")/.."
target="${1:?usage: .ci/msvc-consumer.sh i686|x64 ROOT WINE-LOADER}" root="$2" loader="$3"

case "$target" in
  i686) triple=i686-pc-windows-msvc machine=i386 ;;
  x64) triple=x86_64-pc-windows-msvc machine=i386:x86-64 ;;
  *) echo "unknown Windows target: $target (i686 or x64)" >&2; exit 2 ;;
esac

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# 64-bit names carry no stdcall argument sizes.
if [ "$target" = x64 ]; then
  sed 's/@[0-9]*$//' tests/msvc/kernel32.def >"$work/kernel32.def"
else
  cp tests/msvc/kernel32.def "$work/kernel32.def"
fi
llvm-dlltool -m "$machine" -k -d "$work/kernel32.def" -l "$work/kernel32.lib"

clang --target="$triple" -fuse-ld=lld-link -nostdlib -ffreestanding -O2 -Wall -Wextra -Werror \
  -I "$root/include" tests/msvc/consumer.c "$root/lib/seekra.lib" "$work/kernel32.lib" \
  -Wl,/entry:consumer_start,/subsystem:console -o "$work/msvc_consumer.exe"
# It imports seekra.dll as Visual Studio's linker would have it.
llvm-readobj --coff-imports "$work/msvc_consumer.exe" | grep -qx '  Name: seekra.dll' ||
  { echo "msvc-consumer ($target): the program does not import seekra.dll" >&2; exit 1; }

cp "$work/msvc_consumer.exe" "$root/bin/msvc_consumer.exe"
status=0
output="$("$loader" "$root/bin/msvc_consumer.exe" | tr -d '\r')" || status=$?
rm -f "$root/bin/msvc_consumer.exe"
expected='Find2 7
Find3 7
FindIC3 7
FindBackward3 7
FindBackwardIC3 46
Find3 absent -
Find 46
FindIC 7
FindBackwardIC 46'
if [ "$status" -ne 0 ] || [ "$output" != "$expected" ]; then
  printf 'msvc-consumer (%s): exit status %s, output:\n%s\n' "$target" "$status" "$output" >&2
  exit 1
fi
echo "msvc-consumer ($target): linked against seekra.lib in MSVC mode and ran under wine"
