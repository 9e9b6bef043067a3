#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Valgrind memcheck over prowlr (with a name and with none), the library tests'
# shared case table and the fuzz corpus: no memory error and no leak, definite
# or indirect. Exits non-zero if any run fails.
#
# Valgrind's virtual CPU has no AVX-512, so the library's run-time choice lands
# on AVX2 here and the AVX-512 path is left to the native and sanitizer runs.
set -euo pipefail
cd "$(dirname "$0")/.."

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
if ! command -v valgrind >/dev/null; then
  as_root apt-get update -qq
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq valgrind
fi

build=build/valgrind
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
# Optimised as shipped, with line numbers for the reports.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSEEKRA_WARNINGS_AS_ERRORS=ON \
  -DSEEKRA_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target prowlr library_tests search_fuzz_replay

status=0
memcheck() {
  echo "== valgrind $*"
  if ! valgrind -q --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite,indirect "$@"; then
    echo "::error::valgrind failed: $*"
    status=1
  fi
}

paths="$(valgrind -q "$build/tests/library_tests" --gtest_list_tests --gtest_filter='*CaseTableThrough*' |
  sed -n 's/^ *EveryCase[^/]*\/Scan_\([a-z0-9]*\).*/\1/p' | tr '\n' ' ')"
echo "scan paths the CPU offers under valgrind: ${paths:-none found}"

memcheck "$build/demo/prowlr" Tiger
memcheck "$build/demo/prowlr"
memcheck "$build/tests/library_tests" --gtest_filter='CaseTable*:*CaseTableThrough*'
memcheck "$build/tests/fuzz/search_fuzz_replay" tests/fuzz/corpus/search
exit "$status"
