# SPDX-License-Identifier: MIT
# Read by cpack before it makes the packages (CPACK_PROJECT_CONFIG_FILE).
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

# The .debs put the library where Debian keeps it, or are not made.
if(NOT CPACK_SEEKRA_LIBDIR STREQUAL CPACK_SEEKRA_MULTIARCH_LIBDIR)
  message(FATAL_ERROR "The .debs put the library in ${CPACK_SEEKRA_MULTIARCH_LIBDIR}, but this build "
    "installs it to ${CPACK_SEEKRA_LIBDIR}: configure with -DCMAKE_INSTALL_PREFIX=/usr "
    "(cmake --preset deb) to package it.")
endif()

# Each package's description starts with a summary of its own; CPack would
# put the project's before it, unless that is CPack's own placeholder.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CPACK_DEFAULT_PACKAGE_DESCRIPTION_SUMMARY}")
