# Build helpers shared by the test and benchmark folders, defined once here.

# The targets that run a program of ours know where it is and wait for it to be built; the
# others build without it.
function(morv_uses_programs)
  foreach(name ${ARGN})
    target_compile_definitions(${name} PRIVATE
      MORV_BOARD_EXE="$<TARGET_FILE:morvelandike-board>"
      MORV_PROGRAM_EXE="$<TARGET_FILE:morvelandike>"
      MORV_CLI_EXE="$<TARGET_FILE:morvelandike-cli>")
    add_dependencies(${name} morvelandike morvelandike-board morvelandike-cli)
  endforeach()
endfunction()
