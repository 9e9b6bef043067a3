# SPDX-License-Identifier: MIT
# Warnings for the project's own targets; SEEKRA_WARNINGS_AS_ERRORS (on in CI)
# turns them into errors.
function(seekra_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 $<$<BOOL:${SEEKRA_WARNINGS_AS_ERRORS}>:/WX>)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
      $<$<BOOL:${SEEKRA_WARNINGS_AS_ERRORS}>:-Werror>)
  endif()
endfunction()
