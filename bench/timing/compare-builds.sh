#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Holds the builds of one x86 CPU against each other with seekra_timing: the
# native x86-64 build (build/release), the 32-bit DLL under wine
# (build/windows-i686) and the 64-bit DLL under wine64 (build/windows-x64),
# whichever of them are built. The builds take turns, several rounds, and each
# figure is the best a build reached in any round, so that a busy moment of
# the machine weighs on no build more than on another. Prints each build's
# table in decimal GB/s, then each Windows figure as a ratio of native over
# Windows (1.00 is as fast; 1.30 is 30% slower).
#
#   bench/timing/compare-builds.sh [ROUNDS] [seekra_timing options...]
set -euo pipefail
cd "$(dirname "$0")/../.."

rounds="${1:-3}"
shift || true

names=() commands=()
add_build() {
  local name="$1"
  shift
  if [ -f "${@: -1}" ]; then
    names+=("$name")
    commands+=("$*")
  fi
}
add_build native build/release/bench/timing/seekra_timing
add_build i686 env WINEPREFIX="$PWD/build/windows-i686/wine" WINEDEBUG=-all wine build/windows-i686/bin/seekra_timing.exe
add_build x64 env WINEPREFIX="$PWD/build/windows-x64/wine" WINEDEBUG=-all /usr/lib/wine/wine64 \
  build/windows-x64/bin/seekra_timing.exe
[ ${#names[@]} -gt 0 ] || { echo "no build of seekra_timing found" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for ((round = 1; round <= rounds; ++round)); do
  for k in "${!names[@]}"; do
    ${commands[$k]} "$@" | tr -d '\r' >"$work/${names[$k]}.$round"
  done
done

# Each build's best figure per cell, over the rounds: "search<TAB>5 16 64".
for name in "${names[@]}"; do
  awk '/^(forward|backward)/ {
         label = $1; if ($2 == "IC") { label = label " IC"; first = 3 } else first = 2
         if (!(label in seen)) { order[++rows] = label; seen[label] = 1 }
         for (c = first; c <= NF; ++c) { k = c - first; if ($c > best[label, k]) best[label, k] = $c; cols = k + 1 }
       }
       END { for (r = 1; r <= rows; ++r) { line = order[r] "\t"; for (k = 0; k < cols; ++k) line = line sprintf("%10.2f", best[order[r], k]); print line } }' \
    "$work/$name".* >"$work/$name.best"
done

header="$(sed -n 3p "$work/${names[0]}.1")"
for name in "${names[@]}"; do
  printf '\n%s, best of %s rounds (GB/s), %s\n%s\n' "$name" "$rounds" "$(sed -n 2p "$work/$name.1")" "$header"
  awk -F'\t' '{ printf "%-12s%s\n", $1, $2 }' "$work/$name.best"
done
if [ -f "$work/native.best" ]; then
  for name in "${names[@]}"; do
    [ "$name" = native ] && continue
    printf '\nnative / %s (time ratio; 1.00 is as fast)\n%s\n' "$name" "$header"
    paste "$work/native.best" "$work/$name.best" | awk -F'\t' '{
      n = split($2, a, " "); split($4, b, " "); line = sprintf("%-12s", $1)
      for (k = 1; k <= n; ++k) line = line sprintf("%10.2f", b[k] > 0 ? a[k] / b[k] : 0)
      print line }'
  done
fi
