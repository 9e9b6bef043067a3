#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The packages CPack makes, taken as a user takes them. The .deb: its files,
# and the examples built against its unpacked tree. Each Windows .zip, 32-bit
# and 64-bit, when its build exists (after .ci/windows-leg.sh): its files, and
# prowlr.exe and the examples (cross-built against the unpacked tree with
# find_package and with pkg-config) run from it under wine.
# Exits non-zero on the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
version="$(sed -n 's/^project(seekra VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
major="${version%%.*}"

# Fails unless every named file is in the listing on standard input.
expect_files() {
  local listing
  listing="$(cat)"
  for file in "$@"; do
    printf '%s\n' "$listing" | grep -qx -- "$file" || { echo "package lacks $file" >&2; exit 1; }
  done
}

# --- .deb --------------------------------------------------------------------
cmake -S . -B "$work/linux" -DCMAKE_BUILD_TYPE=Release -DSEEKRA_BUILD_TESTS=OFF -DSEEKRA_BUILD_BENCH=OFF
cmake --build "$work/linux"
(cd "$work/linux" && cpack -G DEB)
deb="$work/linux/seekra_${version}_$(dpkg --print-architecture).deb"
dpkg-deb -c "$deb" | awk '{ print $6 }' | expect_files \
  "./usr/lib/libseekra.so.$version" "./usr/lib/libseekra.so.$major" ./usr/lib/libseekra.so \
  ./usr/include/seekra.h ./usr/include/seekra.hpp ./usr/include/seekra_version.h ./usr/bin/prowlr \
  ./usr/lib/cmake/seekra/seekraConfig.cmake ./usr/lib/cmake/seekra/seekraConfigVersion.cmake \
  ./usr/lib/pkgconfig/seekra.pc ./usr/share/doc/seekra/copyright
dpkg-deb -f "$deb" Version | grep -qx "$version" || { echo ".deb version is not $version" >&2; exit 1; }
dpkg-deb -f "$deb" Maintainer | grep -qx "the seekra developers" || { echo ".deb maintainer is not the project" >&2; exit 1; }
dpkg-deb -x "$deb" "$work/deb-root"
.ci/examples.sh "$work/deb-root/usr"

# --- .zip for each Windows target -------------------------------------------
printf 'Tiger, Lion, Leopard, Jaguar, Puma, Wild Cat, lion cub\n' >"$work/animals.txt"

# Checks the .zip of one Windows build: its target (i686 or x64), the name
# CPack gives its system (win32 or win64), its mingw-w64 prefix and the wine
# loader that runs its programs.
check_zip() {
  local target="$1" system="$2" prefix="$3" loader="$4"
  local win="build/windows-$target"
  if [ ! -f "$win/CPackConfig.cmake" ]; then
    echo "packages: no Windows build in $win, so no $system .zip"
    return
  fi
  (cd "$win" && cpack -G ZIP)
  unzip -q "$win/seekra-$version-$system.zip" -d "$work/zip-$target"
  local root="$work/zip-$target/seekra-$version-$system"
  (cd "$root" && find . -type f) | expect_files \
    ./bin/seekra.dll ./bin/prowlr.exe ./lib/libseekra.dll.a ./LICENSE.txt \
    ./include/seekra.h ./include/seekra.hpp ./include/seekra_version.h \
    ./lib/cmake/seekra/seekraConfig.cmake ./lib/pkgconfig/seekra.pc

  export WINEPREFIX="$PWD/$win/wine" WINEDEBUG=-all
  run() { "$loader" "$@" | tr -d '\r'; }

  # prowlr.exe starts from the unpacked tree with the DLL beside it.
  run "$root/bin/prowlr.exe" Tiger | grep -Eq '^FindBackwardIC3\(\) offset = [0-9]+, time=[0-9]+ msec$' ||
    { echo "$system: prowlr.exe from the .zip did not run its searches" >&2; exit 1; }

  # The examples against the unpacked tree, both ways, run beside the DLL.
  cmake -S examples -B "$work/win-find-package-$target" --toolchain "$PWD/cmake/toolchain-mingw-${prefix%%-*}.cmake" \
    -Dseekra_DIR="$root/lib/cmake/seekra" -DCMAKE_EXE_LINKER_FLAGS=-static
  cmake --build "$work/win-find-package-$target"
  mkdir -p "$work/win-pkg-config-$target"
  # The win32 thread model, so that the C++ example needs no winpthread DLL.
  PKG_CONFIG_LIBDIR="$root/lib/pkgconfig" make -C examples OUT="$work/win-pkg-config-$target" \
    CC="$prefix-gcc-win32" CXX="$prefix-g++-win32 -static-libgcc -static-libstdc++"
  local dir
  for dir in "win-find-package-$target" "win-pkg-config-$target"; do
    cp "$work/$dir/find_in_file.exe" "$root/bin/find_in_file.exe"
    cp "$work/$dir/find_in_file_cpp.exe" "$root/bin/find_in_file_cpp.exe"
    [ "$(run "$root/bin/find_in_file.exe" Lion "$work/animals.txt")" = "first at 7, last at 7" ] ||
      { echo "$dir: find_in_file.exe gave a wrong answer" >&2; exit 1; }
    [ "$(run "$root/bin/find_in_file_cpp.exe" lion "$work/animals.txt" | tr '\n' ' ')" = "7 46 " ] ||
      { echo "$dir: find_in_file_cpp.exe gave a wrong answer" >&2; exit 1; }
  done
  echo "packages: $system .zip checked"
}

check_zip i686 win32 i686-w64-mingw32 wine
# The 64-bit loader itself: Debian's wine script starts the 32-bit one
# whenever wine32 is installed too.
check_zip x64 win64 x86_64-w64-mingw32 /usr/lib/wine/wine64
echo "packages: .deb and the Windows .zips checked"
