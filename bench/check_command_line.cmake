# SPDX-License-Identifier: MIT
# Runs seekra_bench once and holds its exit status and output to what its
# users are promised: a path that cannot be read is one line on stderr and
# exit status 2; an early answer is told in ns per call; progress reaches
# stderr when it is not a terminal.
#
#   cmake -DPROGRAM=... -DARGS=a|b|c -DEXIT=n [-DSTDERR=regex] [-DSTDOUT=regex]
#         [-DNOT_STDOUT=regex] -P check_command_line.cmake
#
# STDERR must match the whole of stderr; STDOUT must be found in stdout and
# NOT_STDOUT must not.
string(REPLACE "|" ";" arguments "${ARGS}")
execute_process(COMMAND ${PROGRAM} ${arguments} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(shown "seekra_bench ${arguments}\nexit status ${status}\nstderr:\n${err}\nstdout (head):\n")
string(SUBSTRING "${out}" 0 2000 head)
string(APPEND shown "${head}")
if(NOT status STREQUAL EXIT)
  message(FATAL_ERROR "expected exit status ${EXIT}\n${shown}")
endif()
if(DEFINED STDERR AND NOT err MATCHES "^${STDERR}$")
  message(FATAL_ERROR "stderr does not match ^${STDERR}$\n${shown}")
endif()
if(DEFINED STDOUT AND NOT out MATCHES "${STDOUT}")
  message(FATAL_ERROR "stdout lacks ${STDOUT}\n${shown}")
endif()
if(DEFINED NOT_STDOUT AND out MATCHES "${NOT_STDOUT}")
  message(FATAL_ERROR "stdout holds ${NOT_STDOUT}\n${shown}")
endif()
