# SPDX-License-Identifier: MIT
# Compares the names a built library exports with the library's list of
# exported names: none missing, none extra. Run as
#   cmake -DLIBRARY=... -DEXPORT_LIST=... -DNM=... -DOBJDUMP=... -DWINDOWS=... -P check_exports.cmake
list(APPEND CMAKE_MODULE_PATH "${CMAKE_CURRENT_LIST_DIR}/../cmake")
include(ExportList)
seekra_read_export_list("${EXPORT_LIST}" expected)

if(WINDOWS)
  # The PE export table's names, as objdump prints them: the rows of the
  # "[Ordinal/Name Pointer] Table" block, "\t[   0] Find", up to the blank
  # line that ends it (the relocations further on have bracketed rows too).
  execute_process(COMMAND "${OBJDUMP}" -p "${LIBRARY}" OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "objdump failed on ${LIBRARY}")
  endif()
  set(actual "")
  if(dump MATCHES "\\[Ordinal/Name Pointer\\] Table\n(([^\n]+\n)*)")
    string(REGEX MATCHALL "[^\n]+" rows "${CMAKE_MATCH_1}")
    foreach(row IN LISTS rows)
      if(row MATCHES "^[ \t]*\\[ *[0-9]+\\] ([^ ]+)$")
        list(APPEND actual "${CMAKE_MATCH_1}")
      else()
        message(FATAL_ERROR "unexpected export table row: ${row}")
      endif()
    endforeach()
  endif()
else()
  execute_process(COMMAND "${NM}" -D --defined-only "${LIBRARY}" OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "nm failed on ${LIBRARY}")
  endif()
  string(REGEX MATCHALL "[^\n]+" lines "${dump}")
  set(actual "")
  foreach(line IN LISTS lines)
    # Text, data and the like; the version node the version script defines is
    # an absolute symbol and not an export of the library's own.
    if(line MATCHES "^[0-9a-fA-F]* +[TDBRWVi] +([^ @]+)")
      list(APPEND actual "${CMAKE_MATCH_1}")
    endif()
  endforeach()
endif()

list(REMOVE_DUPLICATES actual)
set(missing ${expected})
list(REMOVE_ITEM missing ${actual})
set(extra ${actual})
list(REMOVE_ITEM extra ${expected})
if(missing OR extra)
  message(FATAL_ERROR "exports of ${LIBRARY} differ from the list:\n  missing: ${missing}\n  extra: ${extra}")
endif()
list(LENGTH expected n)
message(STATUS "${LIBRARY} exports exactly the ${n} listed names")
