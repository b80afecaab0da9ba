# Warnings are errors for the project's own code.
add_library(brevando_warnings INTERFACE)
target_compile_options(brevando_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Woverloaded-virtual -Wimplicit-fallthrough -Werror)

# Places a program in the shared bin folder beside the data files.
function(brevando_put_in_bin target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${BREVANDO_BIN_DIR}")
endfunction()
