# Sounds: every file under sound/ that the game plays, synthesised at build time from the
# table content/sound/sounds.txt (and the music scores beside it) and encoded as MP3.
find_path(MP3LAME_INCLUDE_DIR lame/lame.h)
find_library(MP3LAME_LIBRARY mp3lame)
if(NOT MP3LAME_INCLUDE_DIR OR NOT MP3LAME_LIBRARY)
  message(FATAL_ERROR "The LAME MP3 encoder library was not found: install the Debian package libmp3lame-dev.")
endif()
if(NOT TARGET Mp3Lame::mp3lame)
  add_library(Mp3Lame::mp3lame UNKNOWN IMPORTED GLOBAL)
  set_target_properties(Mp3Lame::mp3lame PROPERTIES
    IMPORTED_LOCATION ${MP3LAME_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${MP3LAME_INCLUDE_DIR})
endif()
find_package(Threads REQUIRED)

set(SOUND_SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/sound)
file(GLOB SOUNDGEN_SOURCES CONFIGURE_DEPENDS ${SOUND_SOURCE_DIR}/*.cpp)
add_executable(rallyhawk_soundgen ${SOUNDGEN_SOURCES})
target_link_libraries(rallyhawk_soundgen PRIVATE rallyhawk_content_common Mp3Lame::mp3lame Threads::Threads)

# The outputs are the file names at the left margin of the table; re-read when it changes.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SOUND_SOURCE_DIR}/sounds.txt)
file(STRINGS ${SOUND_SOURCE_DIR}/sounds.txt SOUND_TABLE_LINES REGEX "^sound/")
set(SOUND_OUTPUTS)
foreach(line IN LISTS SOUND_TABLE_LINES)
  string(REGEX MATCH "^[^ \t]+" sound_file "${line}")
  list(APPEND SOUND_OUTPUTS ${RALLYHAWK_RESOURCES_DIR}/${sound_file})
endforeach()
file(GLOB SOUND_SCORES CONFIGURE_DEPENDS ${SOUND_SOURCE_DIR}/*.score)

add_custom_command(
  OUTPUT ${SOUND_OUTPUTS}
  COMMAND rallyhawk_soundgen ${SOUND_SOURCE_DIR}/sounds.txt ${RALLYHAWK_RESOURCES_DIR}
  DEPENDS rallyhawk_soundgen ${SOUND_SOURCE_DIR}/sounds.txt ${SOUND_SCORES}
  COMMENT "Synthesising the sound effects and music"
  VERBATIM)
add_custom_target(content_sound DEPENDS ${SOUND_OUTPUTS})
add_dependencies(content content_sound)
