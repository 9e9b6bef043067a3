#!/usr/bin/env bash
# Installs seekra to a temporary prefix and builds the examples against the
# installed tree twice, once with find_package and once with pkg-config, then
# runs each build on a sample file. Exits non-zero on the first failure.
#
#   .ci/examples.sh              build and install this tree first
#   .ci/examples.sh PREFIX       use a tree already installed (an unpacked .deb)
set -euo pipefail
cd "$(dirname "$0")/.."

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

if [ $# -ge 1 ]; then
  prefix="$(cd "$1" && pwd)"
else
  prefix="$work/prefix"
  cmake -S . -B "$work/seekra" -DCMAKE_BUILD_TYPE=Release -DSEEKRA_BUILD_TESTS=OFF -DSEEKRA_BUILD_BENCH=OFF
  cmake --build "$work/seekra"
  cmake --install "$work/seekra" --prefix "$prefix"
fi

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
}

# find_package: the installed CMake package configuration.
cmake -S examples -B "$work/with-find-package" -DCMAKE_PREFIX_PATH="$prefix"
cmake --build "$work/with-find-package"
check "$work/with-find-package"

# pkg-config: the installed seekra.pc; the programs find the library through
# LD_LIBRARY_PATH, as pkg-config sets no run path.
mkdir -p "$work/with-pkg-config"
PKG_CONFIG_PATH="$prefix/lib/pkgconfig" make -C examples OUT="$work/with-pkg-config"
LD_LIBRARY_PATH="$prefix/lib" check "$work/with-pkg-config"

echo "examples: built and run against $prefix with find_package and with pkg-config"
