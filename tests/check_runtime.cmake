# SPDX-License-Identifier: MIT
# The shared library needs the C library and nothing of the C++ runtime: its
# dynamic section names no other library.
execute_process(COMMAND ${READELF} -d ${LIBRARY} OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${READELF} -d ${LIBRARY} failed")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[([^]\n]+)\\]" entries "${dynamic}")
foreach(entry IN LISTS entries)
  string(REGEX REPLACE ".*\\[([^]]+)\\]" "\\1" needed "${entry}")
  if(NOT needed MATCHES "^(libc\\.so|ld-linux)")
    message(FATAL_ERROR "${LIBRARY} needs ${needed}; it should need the C library alone")
  endif()
  message(STATUS "needs ${needed}")
endforeach()
