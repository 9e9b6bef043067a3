# SPDX-License-Identifier: MIT
# Configures, builds and runs the parent project in a fresh directory.
file(REMOVE_RECURSE "${BINARY_DIR}")

include(${CMAKE_CURRENT_LIST_DIR}/../../run_step.cmake)

run(configure ${CMAKE_COMMAND} -S "${CONSUMER_DIR}" -B "${BINARY_DIR}" -G "${GENERATOR}"
  "-DCMAKE_C_COMPILER=${C_COMPILER}" "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}"
  "-DSEEKRA_SOURCE_DIR=${SEEKRA_SOURCE_DIR}" "-DMODE=${MODE}")
run(build ${CMAKE_COMMAND} --build "${BINARY_DIR}" --parallel 4)
run(parent "${BINARY_DIR}/parent")
if(NOT output STREQUAL "${EXPECTED_VERSION} 7 13\n")
  message(FATAL_ERROR "the parent printed '${output}', not '${EXPECTED_VERSION} 7 13'")
endif()
