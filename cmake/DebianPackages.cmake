# SPDX-License-Identifier: MIT
# The three .debs, as Debian splits a library:
#   libseekra1     the shared library, in /usr/lib/<multiarch>
#   libseekra-dev  headers, the libseekra.so link, libseekra.a, the CMake
#                  and pkg-config packages; needs libseekra1 of its version
#   prowlr         the demonstration program; needs libseekra1
# Each carries /usr/share/doc/<package>/copyright and changelog.gz. The
# package's version is the project's, and a program built against it needs
# that version or a later one of the same soname.
#
# The multiarch directory comes from GNUInstallDirs for the prefix /usr: build
# the packages from a build configured with -DCMAKE_INSTALL_PREFIX=/usr (the
# `deb` preset does).
#
# Included from Packaging.cmake on every system but Windows.

set(SEEKRA_PACKAGE_CONTACT "the seekra developers <developers@seekra.invalid>" CACHE STRING
  "Maintainer of the .debs, a name and a mail address")
set(runtime_package "libseekra${PROJECT_VERSION_MAJOR}")

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_CONTACT "${SEEKRA_PACKAGE_CONTACT}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime development)
if(TARGET prowlr)
  list(APPEND CPACK_COMPONENTS_ALL prowlr)
endif()
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SOURCE "seekra")
# The C library's version that each binary needs, read by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Up to 1.0 one package, seekra, held everything: these take over its files,
# and installing them removes it.
set(CPACK_DEBIAN_PACKAGE_BREAKS "seekra (<< 1.1.0)")
set(CPACK_DEBIAN_PACKAGE_REPLACES "seekra (<< 1.1.0)")

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME "${runtime_package}")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION "libs")
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "fast byte-string search library
seekra searches raw memory for a byte string, exactly or ignoring ASCII case,
forward or backward, faster than the C library's memmem and never reading a
byte outside the region it is given. Its interface is plain C; it needs no
C++ runtime.
.
This package holds the shared library.")
# The shlibs file of each package with a shared library (libseekra1 alone):
# libseekra 1 libseekra1 (>= version).
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
# The loader's cache is updated by dpkg's trigger, once for many packages.
seekra_write_if_changed("${PROJECT_BINARY_DIR}/debian/${runtime_package}/triggers"
  "activate-noawait ldconfig\n")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA "${PROJECT_BINARY_DIR}/debian/${runtime_package}/triggers")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME "libseekra-dev")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION "libdevel")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "${runtime_package} (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "fast byte-string search library (development files)
seekra searches raw memory for a byte string, exactly or ignoring ASCII case,
forward or backward, faster than the C library's memmem and never reading a
byte outside the region it is given.
.
This package holds what a program is built with: the C header seekra.h, the
header-only C++17 interface seekra.hpp, the static library, and the packages
for CMake (find_package(seekra)) and pkg-config (seekra).")

set(CPACK_DEBIAN_PROWLR_PACKAGE_NAME "prowlr")
set(CPACK_DEBIAN_PROWLR_PACKAGE_SECTION "utils")
# dpkg-shlibdeps finds the library prowlr loads in the build, but not the
# shlibs of a package that is not installed yet; what it would read there is
# this dependency.
get_target_property(library_dir seekra BINARY_DIR)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${library_dir}")
set(CPACK_DEBIAN_PROWLR_PACKAGE_DEPENDS "${runtime_package} (>= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_PROWLR_DESCRIPTION "demonstration of the seekra byte-string search library
prowlr plants a list of animal names in 4 MiB of random bytes and hunts for
the name given on its command line with seekra's four one-shot searches,
forward and backward, exact and ignoring case, printing the offset each one
finds and how many milliseconds it took.")

# Each package's copyright and changelog, in /usr/share/doc/<package>. Only a
# package takes them: a plain install has share/doc/seekra/copyright.
set(changelog "${PROJECT_BINARY_DIR}/debian/changelog.gz")
add_custom_command(OUTPUT "${changelog}"
  COMMAND sh "${CMAKE_CURRENT_LIST_DIR}/debian-changelog.sh" "${PROJECT_SOURCE_DIR}/CHANGELOG.md"
    seekra "${PROJECT_VERSION}" "${SEEKRA_PACKAGE_CONTACT}" "${changelog}"
  DEPENDS "${CMAKE_CURRENT_LIST_DIR}/debian-changelog.sh" "${PROJECT_SOURCE_DIR}/CHANGELOG.md"
  COMMENT "Writing the Debian changelog from CHANGELOG.md"
  VERBATIM)
add_custom_target(seekra_debian_changelog ALL DEPENDS "${changelog}")
foreach(component IN LISTS CPACK_COMPONENTS_ALL)
  string(TOUPPER "${component}" upper)
  install(FILES "${SEEKRA_GENERATED_DIR}/copyright" "${changelog}"
    DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_DEBIAN_${upper}_PACKAGE_NAME}"
    COMPONENT ${component} EXCLUDE_FROM_ALL)
endforeach()

# A package of a build for another prefix (the default /usr/local) would put
# the library outside the multiarch directory: cpack refuses it.
set(CPACK_SEEKRA_LIBDIR "${CMAKE_INSTALL_FULL_LIBDIR}")
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(CPACK_SEEKRA_MULTIARCH_LIBDIR "/usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}")
else()
  set(CPACK_SEEKRA_MULTIARCH_LIBDIR "/usr/${CMAKE_INSTALL_LIBDIR}")
endif()
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/DebianCPackConfig.cmake")
