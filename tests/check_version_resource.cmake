# SPDX-License-Identifier: MIT
# A Windows binary carries its version as Windows reads it: the fixed
# VERSIONINFO block (its signature, then the file's and the product's
# version as MAJOR.MINOR.PATCH.0) and the version string, in UTF-16.
string(REGEX MATCH "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$" parsed "${VERSION}")
if(NOT parsed)
  message(FATAL_ERROR "'${VERSION}' is not MAJOR.MINOR.PATCH")
endif()

# A 16-bit number as the hex of its two bytes, low byte first.
function(little_endian_16 number out)
  set(hex "")
  foreach(value IN ITEMS "${number} % 256" "${number} / 256")
    math(EXPR byte "${value}" OUTPUT_FORMAT HEXADECIMAL)
    string(SUBSTRING "${byte}" 2 -1 byte)
    string(LENGTH "${byte}" length)
    if(length EQUAL 1)
      set(byte "0${byte}")
    endif()
    string(APPEND hex "${byte}")
  endforeach()
  set(${out} "${hex}" PARENT_SCOPE)
endfunction()

little_endian_16(${CMAKE_MATCH_1} major)
little_endian_16(${CMAKE_MATCH_2} minor)
little_endian_16(${CMAKE_MATCH_3} patch)
# Each version is two 32-bit words, MAJOR << 16 | MINOR and PATCH << 16 | 0.
set(version_words "${minor}${major}0000${patch}")
set(fixed_info "bd04effe00000100${version_words}${version_words}")

set(utf16 "")
string(HEX "${VERSION}" hex)
string(REGEX REPLACE "(..)" "\\100" utf16 "${hex}")

file(READ "${BINARY}" contents HEX)
string(FIND "${contents}" "${fixed_info}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${BINARY} has no VERSIONINFO block for ${VERSION}")
endif()
string(FIND "${contents}" "${utf16}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${BINARY} has no version string ${VERSION}")
endif()
message(STATUS "${BINARY}: version ${VERSION}")
