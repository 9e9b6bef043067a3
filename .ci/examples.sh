#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs seekra to a temporary prefix and builds the examples against the
# installed tree twice, once with find_package and once with pkg-config, then
# runs each build on a sample file and on a directory (an error, exit 2). The
# pkg-config builds run with no loader path set: the Makefile's run path must
# find the library. Exits non-zero on the first failure.
#
#   .ci/examples.sh              build and install this tree first, as a
#                                shared and as a static library; check that
#                                a reconfigure relinks nothing
#   .ci/examples.sh PREFIX       use a tree already installed in PREFIX
#   .ci/examples.sh --installed  use the system's own install (the .debs),
#                                which CMake and pkg-config find unaided
set -euo pipefail
cd "$(dirname "$0")/.."

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

printf 'Tiger, Lion, Leopard, Jaguar, Puma, Wild Cat, lion cub\n' >"$work/animals.txt"

# Runs both examples from one build directory and checks what they print.
check() {
  local dir="$1"
  [ "$("$dir/find_in_file" Lion "$work/animals.txt")" = "first at 7, last at 7" ] ||
    { echo "$dir/find_in_file: wrong answer" >&2; exit 1; }
  [ "$("$dir/find_in_file_cpp" lion "$work/animals.txt" | tr '\n' ' ')" = "7 46 " ] ||
    { echo "$dir/find_in_file_cpp: wrong answer" >&2; exit 1; }
  if "$dir/find_in_file" Wolf "$work/animals.txt" >/dev/null; then
    echo "$dir/find_in_file: found a Wolf" >&2; exit 1
  fi
  # Both say the same things in the same words: nothing found, no such file.
  local said program
  for program in find_in_file find_in_file_cpp; do
    said="$("$dir/$program" Wolf "$work/animals.txt")" || true
    [ "$said" = "not found" ] || { echo "$dir/$program: said '$said' for no match" >&2; exit 1; }
    said="$("$dir/$program" Wolf "$work/missing.txt" 2>&1)" || true
    [ "$said" = "$work/missing.txt: cannot open" ] ||
      { echo "$dir/$program: said '$said' for a missing file" >&2; exit 1; }
  done
  # A directory opens but cannot be read: both report it and exit 2.
  local program status
  for program in find_in_file find_in_file_cpp; do
    status=0
    "$dir/$program" Lion "$work" >/dev/null 2>"$work/stderr" || status=$?
    [ "$status" -eq 2 ] && [ -s "$work/stderr" ] ||
      { echo "$dir/$program: a directory gave exit status $status, not 2 and a message" >&2; exit 1; }
  done
}

# Builds the examples both ways against the tree at $1 (the system's own
# directories when it is empty) and runs them.
examples_against() {
  local prefix="$1" name="$2"
  local where=() pkg_config_path="${PKG_CONFIG_PATH:-}"
  if [ -n "$prefix" ]; then
    where=(-DCMAKE_PREFIX_PATH="$prefix")
    pkg_config_path="$prefix/lib/pkgconfig"
  fi
  # find_package: the installed CMake package configuration.
  cmake -S examples -B "$work/$name-find-package" "${where[@]}"
  cmake --build "$work/$name-find-package"
  check "$work/$name-find-package"
  # pkg-config: the installed seekra.pc.
  mkdir -p "$work/$name-pkg-config"
  PKG_CONFIG_PATH="$pkg_config_path" make -C examples OUT="$work/$name-pkg-config"
  (unset LD_LIBRARY_PATH; check "$work/$name-pkg-config")
}

# Fails unless the programs in directory $1 load (or, with "no", do not
# load) libseekra.so at run time.
expect_shared() {
  local dir="$1" wanted="$2" program
  for program in "$dir"/find_in_file "$dir"/find_in_file_cpp; do
    if objdump -p "$program" | grep -q 'NEEDED *libseekra'; then
      [ "$wanted" = yes ] || { echo "$program loads libseekra.so, though linked statically" >&2; exit 1; }
    else
      [ "$wanted" = no ] || { echo "$program does not load libseekra.so" >&2; exit 1; }
    fi
  done
}

if [ "${1:-}" = --installed ]; then
  examples_against "" installed
  echo "examples: built and run against the system's install with find_package and with pkg-config"
  exit 0
elif [ $# -ge 1 ]; then
  examples_against "$(cd "$1" && pwd)" given
  echo "examples: built and run against $1 with find_package and with pkg-config"
  exit 0
fi

for kind in shared static; do
  shared=ON
  [ "$kind" = shared ] || shared=OFF
  cmake -S . -B "$work/seekra-$kind" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS="$shared" \
    -DSEEKRA_BUILD_TESTS=OFF -DSEEKRA_BUILD_BENCH=OFF
  cmake --build "$work/seekra-$kind"
  cmake --install "$work/seekra-$kind" --prefix "$work/prefix-$kind"
  examples_against "$work/prefix-$kind" "$kind"
  expect_shared "$work/$kind-find-package" "$([ "$kind" = shared ] && echo yes || echo no)"
  expect_shared "$work/$kind-pkg-config" "$([ "$kind" = shared ] && echo yes || echo no)"
done

# A reconfigure with nothing changed writes no generated input of the link
# (the export list among them): the library and prowlr are not relinked.
library="$(readlink -f "$work/seekra-shared/library/libseekra.so")"
before="$(stat -c %Y.%N "$library" "$work/seekra-shared/demo/prowlr" | md5sum)"
sleep 1
cmake "$work/seekra-shared" >/dev/null
cmake --build "$work/seekra-shared" >/dev/null
[ "$(stat -c %Y.%N "$library" "$work/seekra-shared/demo/prowlr" | md5sum)" = "$before" ] ||
  { echo "a reconfigure relinked the library or prowlr" >&2; exit 1; }

echo "examples: built and run against shared and static installs with find_package and with pkg-config"
