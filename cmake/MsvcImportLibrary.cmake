# SPDX-License-Identifier: MIT
# An import library the Microsoft linker reads (seekra.lib), made from the
# DLL's module-definition file, so that a program built with Visual Studio
# links against the DLL that mingw-w64 builds. MinGW's own libseekra.dll.a is
# an archive of GNU import stubs, which that linker does not take.
#
# llvm-dlltool (Debian's llvm package) writes the same short import format as
# Microsoft's lib.exe, from any build machine.

find_program(SEEKRA_LLVM_DLLTOOL NAMES llvm-dlltool DOC "llvm-dlltool, which makes seekra.lib")

# Builds <name>.lib beside def_file (<name>.def) for target's DLL, and records
# the import library and the .def in target's SEEKRA_MSVC_LINK_FILES property
# for the install rules.
function(seekra_add_msvc_import_library target def_file)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(machine i386)
  else()
    set(machine i386:x86-64)
  endif()
  if(NOT SEEKRA_LLVM_DLLTOOL)
    message(WARNING "llvm-dlltool not found (Debian package llvm): no seekra.lib for Visual Studio")
    return()
  endif()
  get_filename_component(name "${def_file}" NAME_WE)
  get_filename_component(out_dir "${def_file}" DIRECTORY)
  set(import_library "${out_dir}/${name}.lib")
  add_custom_command(OUTPUT "${import_library}"
    COMMAND "${SEEKRA_LLVM_DLLTOOL}" -m ${machine} -d "${def_file}" -l "${import_library}"
    DEPENDS "${def_file}"
    COMMENT "Making ${name}.lib, the import library for the Microsoft linker"
    VERBATIM)
  add_custom_target(${target}_msvc_import_library ALL DEPENDS "${import_library}")
  set_target_properties(${target} PROPERTIES SEEKRA_MSVC_LINK_FILES "${import_library};${def_file}")
endfunction()
