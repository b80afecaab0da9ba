# The project's own code is built with a strict set of warnings. They become
# errors only when asked (BREVANDO_WERROR): the project's scripts and CI ask,
# while a user's or a distribution's build must not break on a warning that a
# newer compiler adds.
option(BREVANDO_WERROR "Turn the compiler's warnings into errors" OFF)

add_library(brevando_warnings INTERFACE)
target_compile_options(brevando_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Woverloaded-virtual -Wimplicit-fallthrough)
if(BREVANDO_WERROR)
  target_compile_options(brevando_warnings INTERFACE -Werror)
endif()

# Places a program in the shared bin folder beside the data files.
function(brevando_put_in_bin target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${BREVANDO_BIN_DIR}")
endfunction()
