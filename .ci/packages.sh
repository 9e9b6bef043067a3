#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The packages CPack makes, taken as a user takes them. The three .debs
# (libseekra1, libseekra-dev, prowlr) from build/deb: their files, control
# fields and lintian's verdict; then installed on this machine, the examples
# built against them with find_package and with pkg-config (and statically
# against libseekra.a), prowlr run, and all three removed again. Each Windows
# .zip, 32-bit and 64-bit, when its build exists (after .ci/windows-leg.sh):
# its files, prowlr.exe and the examples (cross-built against the unpacked
# tree with find_package and with pkg-config) run from it under wine, and a
# program linked in Visual Studio's way against its seekra.lib.
# Installs what it needs when it is missing. Exits non-zero on the first
# failure.
set -euo pipefail
cd "$(dirname "$0")/.."

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# lintian for the .debs; clang, lld-link and llvm-dlltool for the link
# against each .zip's seekra.lib.
needed=()
command -v lintian >/dev/null || needed+=(lintian)
command -v clang >/dev/null || needed+=(clang)
command -v lld-link >/dev/null || needed+=(lld)
command -v llvm-dlltool >/dev/null || needed+=(llvm)
if [ ${#needed[@]} -gt 0 ]; then
  as_root apt-get update -qq
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends "${needed[@]}"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The version CPack stamps on the packages of the build in directory $1.
package_version() {
  sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$1/CPackConfig.cmake"
}

# Fails unless every named file is in the listing on standard input.
expect_files() {
  local listing
  listing="$(cat)"
  for file in "$@"; do
    printf '%s\n' "$listing" | grep -qx -- "$file" || { echo "package lacks $file" >&2; exit 1; }
  done
}

# Fails unless the .deb $1 holds exactly the files (and links) named after it.
expect_exactly() {
  local deb="$1"
  shift
  diff <(printf '%s\n' "$@" | sort) <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort) ||
    { echo "$deb: not the files expected (- missing, + unexpected)" >&2; exit 1; }
}

# Fails unless control field $2 of the .deb $1 is exactly $3.
expect_field() {
  local value
  value="$(dpkg-deb -f "$1" "$2")"
  [ "$value" = "$3" ] || { echo "$1: $2 is '$value', not '$3'" >&2; exit 1; }
}

# --- .debs -------------------------------------------------------------------
cmake --preset deb
cmake --build --preset deb
cpack --preset deb
version="$(package_version build/deb)"
major="${version%%.*}"
arch="$(dpkg --print-architecture)"
lib="./usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)"
runtime="libseekra$major"
runtime_deb="build/deb/${runtime}_${version}_$arch.deb"
dev_deb="build/deb/libseekra-dev_${version}_$arch.deb"
prowlr_deb="build/deb/prowlr_${version}_$arch.deb"
docs() { echo "./usr/share/doc/$1/copyright" "./usr/share/doc/$1/changelog.gz"; }

# shellcheck disable=SC2046  # docs gives two words
expect_exactly "$runtime_deb" "$lib/libseekra.so.$version" "$lib/libseekra.so.$major" $(docs "$runtime")
# shellcheck disable=SC2046
expect_exactly "$dev_deb" ./usr/include/seekra.h ./usr/include/seekra.hpp ./usr/include/seekra_version.h \
  "$lib/libseekra.so" "$lib/libseekra.a" "$lib/pkgconfig/seekra.pc" \
  "$lib/cmake/seekra/seekraConfig.cmake" "$lib/cmake/seekra/seekraConfigVersion.cmake" \
  "$lib/cmake/seekra/seekraTargets.cmake" "$lib/cmake/seekra/seekraTargets-release.cmake" \
  $(docs libseekra-dev)
# shellcheck disable=SC2046
expect_exactly "$prowlr_deb" ./usr/bin/prowlr ./usr/share/man/man1/prowlr.1.gz $(docs prowlr)

for deb in "$runtime_deb" "$dev_deb" "$prowlr_deb"; do
  expect_field "$deb" Version "$version"
  expect_field "$deb" Source seekra
  # Installing them removes the single package of 1.0, whose files they hold.
  expect_field "$deb" Breaks "seekra (<< 1.1.0)"
  expect_field "$deb" Replaces "seekra (<< 1.1.0)"
  # Each changelog's newest entry is this version.
  dpkg-deb --fsys-tarfile "$deb" | tar -xO --wildcards './usr/share/doc/*/changelog.gz' | gzip -d >"$work/changelog"
  [ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] ||
    { echo "$deb: the changelog's newest entry is not $version" >&2; exit 1; }
done
# A program built against the library needs this version or a later one
# with the same soname; the headers need the library of their own version.
[ "$(dpkg-deb --info "$runtime_deb" shlibs)" = "libseekra $major $runtime (>= $version)" ] ||
  { echo "$runtime_deb: shlibs reads '$(dpkg-deb --info "$runtime_deb" shlibs)'" >&2; exit 1; }
dpkg-deb -f "$dev_deb" Depends | grep -Fqx "$runtime (= $version)" ||
  { echo "$dev_deb: does not depend on $runtime (= $version)" >&2; exit 1; }
dpkg-deb -f "$prowlr_deb" Depends | grep -Fq "$runtime (>= $version)" ||
  { echo "$prowlr_deb: does not depend on $runtime (>= $version)" >&2; exit 1; }

# Lintian's errors fail the check; its warnings are shown.
lintian --fail-on error "$runtime_deb" "$dev_deb" "$prowlr_deb"

# Installed as a user installs them, and removed afterwards, so that the
# machine is left as it was. One run at a time on a machine (dpkg's lock).
install_check() {
  local package
  for package in "$runtime" libseekra-dev prowlr seekra; do
    if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q ' installed$'; then
      echo "packages: $package is installed here already; the install check would remove it" >&2
      exit 1
    fi
  done
  trap 'as_root dpkg --purge prowlr libseekra-dev "$runtime" >/dev/null' EXIT
  as_root dpkg -i "$runtime_deb" "$dev_deb" "$prowlr_deb"
  ldconfig -p | grep -q "libseekra.so.$major " ||
    { echo "packages: the loader's cache lacks libseekra.so.$major after the install" >&2; exit 1; }
  (unset LD_LIBRARY_PATH; .ci/prowlr-smoke.sh prowlr)
  .ci/examples.sh --installed
  # libseekra.a, for a program that carries the library in itself.
  # shellcheck disable=SC2046  # pkg-config gives a list of flags
  cc -std=c99 -O2 -o "$work/find_in_file_static" examples/find_in_file.c \
    $(pkg-config --cflags seekra) -Wl,-Bstatic $(pkg-config --static --libs seekra) -Wl,-Bdynamic
  ! objdump -p "$work/find_in_file_static" | grep -q 'NEEDED *libseekra' ||
    { echo "packages: a program linked with libseekra.a loads libseekra.so" >&2; exit 1; }
  printf 'Tiger, Lion, Leopard\n' >"$work/animals.txt"
  [ "$("$work/find_in_file_static" Lion "$work/animals.txt")" = "first at 7, last at 7" ] ||
    { echo "packages: the program linked with libseekra.a gave a wrong answer" >&2; exit 1; }
  as_root dpkg --purge prowlr libseekra-dev "$runtime"
  trap - EXIT
  ! ldconfig -p | grep -q "libseekra.so.$major " ||
    { echo "packages: libseekra.so.$major is still in the loader's cache after the removal" >&2; exit 1; }
}
(
  flock 9
  install_check
) 9>/tmp/seekra-packages-install.lock
echo "packages: the .debs checked, installed, used and removed"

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
  local version
  version="$(package_version "$win")"
  (cd "$win" && cpack -G ZIP)
  unzip -q "$win/seekra-$version-$system.zip" -d "$work/zip-$target"
  local root="$work/zip-$target/seekra-$version-$system"
  (cd "$root" && find . -type f) | expect_files \
    ./bin/seekra.dll ./bin/prowlr.exe ./lib/libseekra.dll.a ./lib/seekra.lib ./lib/seekra.def ./LICENSE.txt \
    ./include/seekra.h ./include/seekra.hpp ./include/seekra_version.h \
    ./lib/cmake/seekra/seekraConfig.cmake ./lib/pkgconfig/seekra.pc

  export WINEPREFIX="$PWD/$win/wine" WINEDEBUG=-all
  run() { "$loader" "$@" | tr -d '\r'; }

  # prowlr.exe starts from the unpacked tree with the DLL beside it.
  run "$root/bin/prowlr.exe" Tiger | grep -Eq '^FindBackwardIC3\(\) offset = [0-9]+, time=[0-9]+ msec$' ||
    { echo "$system: prowlr.exe from the .zip did not run its searches" >&2; exit 1; }

  # A program linked as Visual Studio links it, against seekra.lib.
  .ci/msvc-consumer.sh "$target" "$root" "$loader"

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
echo "packages: the .debs and the Windows .zips checked"
