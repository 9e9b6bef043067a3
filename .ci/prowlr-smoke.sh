#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# prowlr run once as a user runs it, by the command line given as arguments
# (the program, behind its emulator where it needs one): "Tiger" is planted
# at the animals offset, so all four searches must report that offset, in
# exactly five lines. Windows ends lines with "\r\n". Exits non-zero when the
# output is anything else.
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: .ci/prowlr-smoke.sh [EMULATOR...] PROWLR" >&2; exit 2; }

output="$("$@" Tiger | tr -d '\r')"
printf '%s\n' "$output"
offset="$(printf '%s\n' "$output" | sed -n 's/^Animals offset = \([0-9]*\)$/\1/p')"
[ -n "$offset" ] || { echo "prowlr printed no animals offset" >&2; exit 1; }
for search in Find3 FindIC3 FindBackward3 FindBackwardIC3; do
  printf '%s\n' "$output" | grep -Eqx "${search}\(\) offset = ${offset}, time=[0-9]+ msec" ||
    { echo "prowlr: ${search}() did not report offset ${offset}" >&2; exit 1; }
done
[ "$(printf '%s\n' "$output" | wc -l)" -eq 5 ] || { echo "prowlr printed other than five lines" >&2; exit 1; }
