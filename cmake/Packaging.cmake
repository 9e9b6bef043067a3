# SPDX-License-Identifier: MIT
# The install rules, the package files (CMake's and pkg-config's) and the
# packages CPack makes: on Linux three .debs (libseekra1, the shared library;
# libseekra-dev, what a program is built with; prowlr), for Windows a .zip.
#
# Every installed file belongs to one component, named after the package it
# goes to: runtime, development or prowlr.
#
# Included from the top-level list after every target is defined.

include(CMakePackageConfigHelpers)

# prowlr is defined after the library, so it is stamped here (see Version.cmake).
if(TARGET prowlr)
  seekra_stamp_version(prowlr "prowlr, the seekra zoo demonstration" VFT_APP)
endif()

# --- Install -----------------------------------------------------------------

# On by default in a parent project too: a parent that links the shared
# library and installs its own programs needs the library installed with them.
option(SEEKRA_INSTALL "Generate seekra's install rules" ON)
if(NOT SEEKRA_INSTALL)
  return()
endif()

set(SEEKRA_CMAKE_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/seekra")

install(TARGETS seekra EXPORT seekraTargets
  RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT runtime
  LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT runtime NAMELINK_COMPONENT development
  ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT development)
if(TARGET seekra_static)
  install(TARGETS seekra_static ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT development)
endif()
# Beside MinGW's libseekra.dll.a, what Visual Studio links with: seekra.lib
# and the module-definition file it is made from.
get_target_property(msvc_link_files seekra SEEKRA_MSVC_LINK_FILES)
if(msvc_link_files)
  install(FILES ${msvc_link_files} DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT development)
endif()
install(FILES
    "${PROJECT_SOURCE_DIR}/library/include/seekra.h"
    "${PROJECT_SOURCE_DIR}/library/include/seekra.hpp"
    "${SEEKRA_GENERATED_DIR}/include/seekra_version.h"
  DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}" COMPONENT development)

if(TARGET prowlr)
  # Finds the library next to it in any prefix; in one the loader searches
  # anyway (the .debs' /usr/lib/<multiarch>) it needs no run path.
  file(RELATIVE_PATH bin_to_lib "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${CMAKE_INSTALL_LIBDIR}")
  if(NOT APPLE AND NOT WIN32 AND NOT CMAKE_INSTALL_FULL_LIBDIR IN_LIST CMAKE_C_IMPLICIT_LINK_DIRECTORIES)
    set_target_properties(prowlr PROPERTIES INSTALL_RPATH "$ORIGIN/${bin_to_lib}")
  endif()
  install(TARGETS prowlr RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT prowlr)
  if(NOT WIN32)
    # Its manual page, compressed as Debian keeps them: gzip -9n, with no
    # name or time stamp, so that the same page gives the same bytes.
    set(manual "${SEEKRA_GENERATED_DIR}/prowlr.1.gz")
    add_custom_command(OUTPUT "${manual}"
      COMMAND sh -c "gzip -9nc \"$0\" >\"$1\"" "${PROJECT_SOURCE_DIR}/demo/prowlr.1" "${manual}"
      DEPENDS "${PROJECT_SOURCE_DIR}/demo/prowlr.1"
      VERBATIM)
    add_custom_target(prowlr_manual ALL DEPENDS "${manual}")
    install(FILES "${manual}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1" COMPONENT prowlr)
  endif()
endif()

# CMake: find_package(seekra CONFIG) gives seekra::seekra.
install(EXPORT seekraTargets NAMESPACE seekra:: DESTINATION "${SEEKRA_CMAKE_DIR}" COMPONENT development)
configure_package_config_file("${CMAKE_CURRENT_LIST_DIR}/seekraConfig.cmake.in"
  "${SEEKRA_GENERATED_DIR}/seekraConfig.cmake"
  INSTALL_DESTINATION "${SEEKRA_CMAKE_DIR}")
write_basic_package_version_file("${SEEKRA_GENERATED_DIR}/seekraConfigVersion.cmake"
  COMPATIBILITY SameMajorVersion)
install(FILES
    "${SEEKRA_GENERATED_DIR}/seekraConfig.cmake"
    "${SEEKRA_GENERATED_DIR}/seekraConfigVersion.cmake"
  DESTINATION "${SEEKRA_CMAKE_DIR}" COMPONENT development)

# pkg-config: paths relative to the .pc file, so that the installed tree can
# be relocated (cmake --install --prefix, an unpacked .zip).
foreach(kind LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${kind}}")
    set(SEEKRA_PC_${kind} "${CMAKE_INSTALL_${kind}}")
  else()
    set(SEEKRA_PC_${kind} "\${prefix}/${CMAKE_INSTALL_${kind}}")
  endif()
endforeach()
file(RELATIVE_PATH SEEKRA_PC_TO_PREFIX "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
string(REGEX REPLACE "/$" "" SEEKRA_PC_TO_PREFIX "${SEEKRA_PC_TO_PREFIX}")
configure_file("${CMAKE_CURRENT_LIST_DIR}/seekra.pc.in" "${SEEKRA_GENERATED_DIR}/seekra.pc" @ONLY)
install(FILES "${SEEKRA_GENERATED_DIR}/seekra.pc" DESTINATION "${CMAKE_INSTALL_LIBDIR}/pkgconfig"
  COMPONENT development)

# The licence: beside the files on Windows, and in the place Debian keeps it
# (share/doc/seekra/copyright, in its machine-readable form) elsewhere; each
# .deb carries it in a directory of its own (below).
if(WIN32)
  install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" DESTINATION . RENAME LICENSE.txt COMPONENT runtime)
else()
  file(STRINGS "${PROJECT_SOURCE_DIR}/LICENSE" license_lines)
  set(SEEKRA_COPYRIGHT_LICENSE "")
  foreach(line IN LISTS license_lines)
    # The years and holders of the copyright field, as the licence names them.
    if(line MATCHES "^Copyright \\([cC]\\) (.+)$")
      set(SEEKRA_COPYRIGHT_HOLDERS "${CMAKE_MATCH_1}")
    endif()
    if(line STREQUAL "")
      set(line ".")  # an empty line inside a field
    endif()
    string(APPEND SEEKRA_COPYRIGHT_LICENSE " ${line}\n")
  endforeach()
  string(REGEX REPLACE "\n$" "" SEEKRA_COPYRIGHT_LICENSE "${SEEKRA_COPYRIGHT_LICENSE}")
  configure_file("${CMAKE_CURRENT_LIST_DIR}/copyright.in" "${SEEKRA_GENERATED_DIR}/copyright" @ONLY)
  # Its own component, which no .deb takes.
  install(FILES "${SEEKRA_GENERATED_DIR}/copyright" DESTINATION "${CMAKE_INSTALL_DOCDIR}" COMPONENT licence)
endif()

# --- Packages ----------------------------------------------------------------

if(NOT PROJECT_IS_TOP_LEVEL)
  return()  # the parent project decides how it is packaged
endif()

set(CPACK_PACKAGE_NAME "seekra")
set(CPACK_PACKAGE_VENDOR "the seekra developers")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_STRIP_FILES ON)
if(WIN32)
  # The DLL, its import libraries, the headers and prowlr.exe, unpacked anywhere.
  set(CPACK_GENERATOR "ZIP")
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(CPACK_SYSTEM_NAME "win32")
  else()
    set(CPACK_SYSTEM_NAME "win64")
  endif()
else()
  include(DebianPackages)
endif()
include(CPack)
