#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Differential fuzzing for CI: builds the libFuzzer targets (preset fuzz), runs
# the committed corpus, then fuzzes each target for a bounded time starting from
# it, that time split between the scan paths this CPU has: one campaign a path,
# with SEEKRA_SCAN_PATH naming it, so that the exports run on each path in turn
# (the input picks the path whose own scans it runs directly). A crash, a
# sanitizer report, a wrong result or a timeout fails the run and prints the
# reproducer: a hex dump of the input and the case it decodes to.
#
#   SEEKRA_FUZZ_SECONDS  fuzzing time per target, all paths (default 50)
#   SEEKRA_FUZZ_JOBS     parallel fuzzing processes (default: cores, at most 8)
set -euo pipefail
cd "$(dirname "$0")/.."

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
needed=()
command -v clang++ >/dev/null || needed+=(clang)
ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-"$(uname -m)".a >/dev/null 2>&1 || needed+=(libclang-rt-14-dev)
command -v xxd >/dev/null || needed+=(xxd)
if [ ${#needed[@]} -gt 0 ]; then
  as_root apt-get update -qq
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq "${needed[@]}"
fi

seconds="${SEEKRA_FUZZ_SECONDS:-50}"
cores="$(nproc)"
jobs="${SEEKRA_FUZZ_JOBS:-$(( cores < 8 ? cores : 8 ))}"
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$cores}"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
ctest --preset fuzz

# Inputs up to 12 KiB: a region given byte for byte past where a filter
# reviewed every few blocks counts its anchors; longer ones are described
# by a seed repeated (fuzz_input.h). Inputs that run fast are mutated more
# often (-entropic_scale_per_exec_time): a long region takes up to a tenth
# of a second, and without it a path's campaign ran far fewer inputs and
# covered less.
max_len=12288
status=0
for target in search; do
  binary="build/fuzz/tests/fuzz/${target}_fuzz"
  mapfile -t paths < <(SEEKRA_FUZZ_LIST_PATHS=1 "$binary")
  per_path=$(( seconds / ${#paths[@]} ))
  [ "$per_path" -gt 0 ] || per_path=1
  for path in "${paths[@]}"; do
    # New inputs go to a scratch corpus, never into the repository's.
    work="build/fuzz/fuzz-work/${target}-${path}"
    artifacts="build/fuzz/fuzz-artifacts/${target}-${path}"
    log="build/fuzz/fuzz-${target}-${path}.log"
    rm -rf "$work" "$artifacts"
    mkdir -p "$work" "$artifacts"
    parallel=()
    [ "$jobs" -gt 1 ] && parallel=(-fork="$jobs")
    echo "fuzzing ${target} on ${path} for ${per_path} s with ${jobs} process(es)"
    started=$SECONDS
    if SEEKRA_SCAN_PATH="$path" "$binary" "${parallel[@]}" -max_total_time="$per_path" -max_len="$max_len" \
         -entropic_scale_per_exec_time=1 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts/" \
         "$work" "tests/fuzz/corpus/${target}" >"$log" 2>&1; then
      # Fork mode reports its own totals; a single process prints stat:: lines.
      runs="$(grep -Eo '^#[0-9]+' "$log" | tail -1 | tr -d '#')"
      echo "${target} on ${path}: no failure in $((SECONDS - started)) s, ${runs:-?} executions," \
           "corpus of $(ls "$work" | wc -l) inputs"
      continue
    fi
    status=1
    echo "::error::fuzz target ${target} failed on ${path}; the end of its log:"
    grep -v '^#' "$log" | tail -40
    for input in "$artifacts"/*; do
      [ -f "$input" ] || continue
      echo
      echo "reproducer $input ($(stat -c %s "$input") bytes):"
      xxd "$input" | head -64
      echo "decoded (replay with: SEEKRA_SCAN_PATH=${path} SEEKRA_FUZZ_DECODE=1 $binary $input):"
      SEEKRA_SCAN_PATH="$path" SEEKRA_FUZZ_DECODE=1 "$binary" "$input" 2>&1 |
        grep -Ev '^(INFO:|    #|==[0-9]+==|MS:|SUMMARY|Running:)' | head -40 || true
    done
  done
done
exit "$status"
