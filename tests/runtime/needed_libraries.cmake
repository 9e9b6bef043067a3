# SPDX-License-Identifier: MIT
# expect_c_library_only(FILE READELF [ALSO REGEX]): fails unless the dynamic
# section of the ELF file FILE names the C library alone (and the dynamic
# loader), or libraries whose names match REGEX.
function(expect_c_library_only file readelf)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "ALSO" "")
  set(allowed "^(libc\\.so|ld-linux)")
  if(arg_ALSO)
    string(APPEND allowed "|${arg_ALSO}")
  endif()
  execute_process(COMMAND ${readelf} -d ${file} OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${readelf} -d ${file} failed")
  endif()
  string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[([^]\n]+)\\]" entries "${dynamic}")
  foreach(entry IN LISTS entries)
    string(REGEX REPLACE ".*\\[([^]]+)\\]" "\\1" needed "${entry}")
    if(NOT needed MATCHES "${allowed}")
      message(FATAL_ERROR "${file} needs ${needed}; it should need the C library alone")
    endif()
    message(STATUS "${file} needs ${needed}")
  endforeach()
endfunction()
