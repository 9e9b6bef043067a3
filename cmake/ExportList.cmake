# SPDX-License-Identifier: MIT
# Reads the library's list of exported names (one a line, '#' starts a
# comment) and generates the linker's export list from it, so that the names
# are written down in exactly one place.

function(seekra_read_export_list list_file out_var)
  file(STRINGS "${list_file}" lines)
  set(names "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "#.*" "" line "${line}")
    string(STRIP "${line}" line)
    if(line)
      list(APPEND names "${line}")
    endif()
  endforeach()
  set(${out_var} "${names}" PARENT_SCOPE)
endfunction()

# Writes content to path unless the file already holds exactly that: the
# library depends on its export list, so rewriting an unchanged one on every
# configure would relink it and everything linked to it.
function(seekra_write_if_changed path content)
  if(EXISTS "${path}")
    file(READ "${path}" existing)
    if(existing STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE "${path}" "${content}")
endfunction()

# Writes an ELF version script (every listed name global, everything else
# local) and a Windows module-definition file to out_dir, and attaches the
# right one to target. A static library exports every name it has, so it
# gets neither.
function(seekra_apply_export_list target list_file out_dir)
  seekra_read_export_list("${list_file}" names)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${list_file}")
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "SHARED_LIBRARY")
    return()
  endif()

  string(JOIN ";\n    " globals ${names})
  seekra_write_if_changed("${out_dir}/seekra.map"
    "{\n  global:\n    ${globals};\n  local:\n    *;\n};\n")

  string(JOIN "\n    " def_names ${names})
  seekra_write_if_changed("${out_dir}/seekra.def" "LIBRARY seekra\nEXPORTS\n    ${def_names}\n")

  if(WIN32)
    target_sources(${target} PRIVATE "${out_dir}/seekra.def")
  elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux" OR CMAKE_SYSTEM_NAME MATCHES "BSD")
    target_link_options(${target} PRIVATE "LINKER:--version-script=${out_dir}/seekra.map")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${out_dir}/seekra.map")
  endif()
endfunction()
