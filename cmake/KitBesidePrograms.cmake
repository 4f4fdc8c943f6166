# A program writes the kit beside itself only where no skinkit.so is, and never replaces one; so
# that the build's programs run with the kit just built, the build keeps that file itself.
function(kit_beside_programs name)
  set(kit ${CMAKE_CURRENT_BINARY_DIR}/skinkit.so)
  add_custom_command(OUTPUT ${kit}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:skinkit> ${kit}
    DEPENDS skinkit
    COMMENT "Putting the built kit beside the programs in ${CMAKE_CURRENT_BINARY_DIR}"
    VERBATIM)
  add_custom_target(${name} DEPENDS ${kit})
  foreach(program ${ARGN})
    add_dependencies(${program} ${name})
  endforeach()
endfunction()
