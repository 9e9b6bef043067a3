# SPDX-License-Identifier: MIT
# The shared library needs the C library and nothing of the C++ runtime: its
# dynamic section names no other library.
include(${CMAKE_CURRENT_LIST_DIR}/runtime/needed_libraries.cmake)
expect_c_library_only(${LIBRARY} ${READELF})
