# SPDX-License-Identifier: MIT
# Builds and installs the library, shared and then static, linked with
# --no-as-needed as on toolchains without that default, and a C program
# against each install with the same flag: neither the library nor the
# program may then name any library but the C library (and, for the shared
# build, libseekra itself).
include(${CMAKE_CURRENT_LIST_DIR}/needed_libraries.cmake)
file(REMOVE_RECURSE "${BINARY_DIR}")
set(no_as_needed "-Wl,--no-as-needed")

include(${CMAKE_CURRENT_LIST_DIR}/../run_step.cmake)

foreach(kind shared static)
  set(build "${BINARY_DIR}/seekra-${kind}")
  set(prefix "${BINARY_DIR}/prefix-${kind}")
  set(user "${BINARY_DIR}/c_user-${kind}")
  if(kind STREQUAL "shared")
    set(shared ON)
  else()
    set(shared OFF)
  endif()
  set(compilers "-DCMAKE_C_COMPILER=${C_COMPILER}" "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}")
  run("configure (${kind})" ${CMAKE_COMMAND} -S "${SEEKRA_SOURCE_DIR}" -B "${build}" -G "${GENERATOR}"
    ${compilers} -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=${shared}
    -DSEEKRA_BUILD_TESTS=OFF -DSEEKRA_BUILD_DEMO=OFF -DSEEKRA_BUILD_BENCH=OFF
    "-DCMAKE_SHARED_LINKER_FLAGS=${no_as_needed}")
  run("build (${kind})" ${CMAKE_COMMAND} --build "${build}" --parallel 4)
  run("install (${kind})" ${CMAKE_COMMAND} --install "${build}" --prefix "${prefix}")
  run("configure the C program (${kind})" ${CMAKE_COMMAND} -S "${CMAKE_CURRENT_LIST_DIR}/c_user" -B "${user}"
    -G "${GENERATOR}" ${compilers} -DCMAKE_BUILD_TYPE=Release "-DCMAKE_PREFIX_PATH=${prefix}"
    "-DCMAKE_EXE_LINKER_FLAGS=${no_as_needed}")
  run("build the C program (${kind})" ${CMAKE_COMMAND} --build "${user}")
  run("the C program (${kind})" "${user}/c_user")
  if(NOT output STREQUAL "7 22 13\n")
    message(FATAL_ERROR "the C program (${kind}) printed '${output}', not '7 22 13'")
  endif()
  if(shared)
    file(GLOB library "${prefix}/lib*/libseekra.so.*.*.*" "${prefix}/lib*/*/libseekra.so.*.*.*")
    expect_c_library_only("${library}" "${READELF}")
    expect_c_library_only("${user}/c_user" "${READELF}" ALSO "^libseekra\\.so")
  else()
    expect_c_library_only("${user}/c_user" "${READELF}")
  endif()
endforeach()
