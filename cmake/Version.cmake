# SPDX-License-Identifier: MIT
# The project version, set once in project(VERSION), carried everywhere it
# shows: a generated header, and the binaries themselves.
#
# Included from the top-level list right after the library is defined.

# seekra.h stays a plain, hand-written file; the version lives in a header of
# its own, generated from project(VERSION), next to it in the install.
set(SEEKRA_GENERATED_DIR "${PROJECT_BINARY_DIR}/generated")
configure_file("${CMAKE_CURRENT_LIST_DIR}/seekra_version.h.in"
  "${SEEKRA_GENERATED_DIR}/include/seekra_version.h" @ONLY)
target_include_directories(seekra PUBLIC $<BUILD_INTERFACE:${SEEKRA_GENERATED_DIR}/include>)

if(WIN32)
  enable_language(RC)
endif()

# Puts the version into a binary without changing what it does or prints: a
# string any `strings` shows, and on Windows a VERSIONINFO resource. The
# string is a local symbol: the library's export list keeps it out of the
# binary interface.
function(seekra_stamp_version target description filetype)
  set(SEEKRA_STAMP_NAME "${target}")
  string(MAKE_C_IDENTIFIER "${target}" SEEKRA_STAMP_ID)
  set(SEEKRA_STAMP_DESCRIPTION "${description}")
  set(SEEKRA_STAMP_FILETYPE "${filetype}")
  set(stamp "${SEEKRA_GENERATED_DIR}/${target}_version_stamp.c")
  configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/version_stamp.c.in" "${stamp}" @ONLY)
  target_sources(${target} PRIVATE "${stamp}")
  if(WIN32)
    get_target_property(prefix ${target} PREFIX)
    if(NOT prefix)
      set(prefix "")
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      set(SEEKRA_STAMP_FILE "${target}${CMAKE_EXECUTABLE_SUFFIX}")
    else()
      set(SEEKRA_STAMP_FILE "${prefix}${target}${CMAKE_SHARED_LIBRARY_SUFFIX}")
    endif()
    set(resource "${SEEKRA_GENERATED_DIR}/${target}_version.rc")
    configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/version.rc.in" "${resource}" @ONLY)
    target_sources(${target} PRIVATE "${resource}")
  endif()
endfunction()

seekra_stamp_version(seekra "seekra byte-string search library" VFT_DLL)
