#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The 64-bit ARM leg of CI: cross-builds the library, prowlr and every test
# with Debian's aarch64-linux-gnu compilers, runs the whole suite under
# qemu-aarch64 (the fuzz corpus on the portable and neon paths among it),
# then more generated fuzz inputs, since libFuzzer does not run here, then
# prowlr once as a user would. Installs what it needs when it is missing.
# Exits non-zero on the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

needed=()
command -v aarch64-linux-gnu-g++ >/dev/null || needed+=(g++-aarch64-linux-gnu)
command -v qemu-aarch64 >/dev/null || needed+=(qemu-user)
[ -d /usr/src/googletest ] || needed+=(googletest)
if [ ${#needed[@]} -gt 0 ]; then
  as_root apt-get update -qq
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends "${needed[@]}"
fi

cmake --workflow --preset arm64

# Generated inputs numbered past those the suite ran (fuzz_random), through
# the fuzz target's checks: the neon path's share of CI fuzzing, about 15 s.
ran="$(sed -n 's/^SEEKRA_FUZZ_RANDOM_INPUTS:STRING=//p' build/arm64/CMakeCache.txt)"
qemu-aarch64 -L /usr/aarch64-linux-gnu build/arm64/tests/fuzz/search_fuzz_replay --random 30000 "${ran:-0}"

# prowlr once as a user runs it, on an ARM machine or under the emulator.
.ci/prowlr-smoke.sh qemu-aarch64 -L /usr/aarch64-linux-gnu build/arm64/demo/prowlr
echo "arm64: suite passed under qemu-aarch64, prowlr Tiger found all four"
