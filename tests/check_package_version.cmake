# SPDX-License-Identifier: MIT
# The CMake package's version file answers find_package(seekra X.Y) as the
# library's promise reads: any earlier or equal version of the same major
# version is met (nothing is removed within one), a later one or another
# major version is not.
string(REGEX MATCH "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$" parsed "${VERSION}")
if(NOT parsed)
  message(FATAL_ERROR "'${VERSION}' is not MAJOR.MINOR.PATCH")
endif()
set(major ${CMAKE_MATCH_1})
set(minor ${CMAKE_MATCH_2})
set(patch ${CMAKE_MATCH_3})
math(EXPR next_major "${major} + 1")
math(EXPR next_minor "${minor} + 1")
math(EXPR next_patch "${patch} + 1")

# Each case: a requested version and whether this version meets it.
set(cases "${VERSION}:TRUE" "${major}:TRUE" "${major}.0:TRUE" "${major}.${minor}:TRUE"
  "${major}.${next_minor}:FALSE" "${major}.${minor}.${next_patch}:FALSE" "${next_major}.0:FALSE")
if(major GREATER 0)
  math(EXPR previous_major "${major} - 1")
  list(APPEND cases "${previous_major}.0:FALSE")
endif()

foreach(case IN LISTS cases)
  string(REPLACE ":" ";" case "${case}")
  list(GET case 0 PACKAGE_FIND_VERSION)
  list(GET case 1 expected)
  string(REPLACE "." ";" parts "${PACKAGE_FIND_VERSION}")
  list(LENGTH parts PACKAGE_FIND_VERSION_COUNT)
  list(APPEND parts 0 0 0)
  list(GET parts 0 PACKAGE_FIND_VERSION_MAJOR)
  list(GET parts 1 PACKAGE_FIND_VERSION_MINOR)
  list(GET parts 2 PACKAGE_FIND_VERSION_PATCH)
  unset(PACKAGE_VERSION_COMPATIBLE)
  include("${VERSION_FILE}")
  if(NOT PACKAGE_VERSION STREQUAL VERSION)
    message(FATAL_ERROR "the package says it is ${PACKAGE_VERSION}, not ${VERSION}")
  endif()
  if(NOT PACKAGE_VERSION_COMPATIBLE STREQUAL expected)
    message(FATAL_ERROR "find_package(seekra ${PACKAGE_FIND_VERSION}) with ${VERSION} installed: "
      "compatible is ${PACKAGE_VERSION_COMPATIBLE}, not ${expected}")
  endif()
  message(STATUS "find_package(seekra ${PACKAGE_FIND_VERSION}): ${expected}")
endforeach()
