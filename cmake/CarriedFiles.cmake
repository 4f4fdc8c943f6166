# Embeds the kit's library file, as built, and the 33 skins in the skin layer.
set(CARRIED_FILES_CPP ${CMAKE_BINARY_DIR}/generated/carried_files.cpp)
set(CARRIED_SKIN_DIR ${PROJECT_SOURCE_DIR}/resources/skins)
set(CARRIED_SKINS)
foreach(n RANGE 1 33)
  string(LENGTH "${n}" digits)
  if(digits EQUAL 1)
    set(n "0${n}")
  endif()
  list(APPEND CARRIED_SKINS ${CARRIED_SKIN_DIR}/${n}.skin)
endforeach()

# Naming the skinkit target here builds the kit first and embeds it again whenever it changes.
add_custom_command(OUTPUT ${CARRIED_FILES_CPP}
  COMMAND ${CMAKE_COMMAND} -DOUTPUT=${CARRIED_FILES_CPP} -DKIT=$<TARGET_FILE:skinkit>
    -DSKIN_DIR=${CARRIED_SKIN_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/embed_carried_files.cmake
  DEPENDS skinkit ${CARRIED_SKINS} ${CMAKE_CURRENT_LIST_DIR}/embed_carried_files.cmake
  COMMENT "Embedding the skinning kit and the carried skins"
  VERBATIM)
target_sources(skin PRIVATE ${CARRIED_FILES_CPP})
