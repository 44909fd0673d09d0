# InstallTest.cmake: installs the game into a temporary prefix, moves the prefix elsewhere
# and plays a headless match from there: the installed game finds its resources beside its
# executable, not in the build tree. Run as
#   cmake -DBUILD_DIR=<build> -DWORK_DIR=<scratch> -P InstallTest.cmake
foreach(var BUILD_DIR WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()
file(RENAME ${WORK_DIR}/prefix ${WORK_DIR}/moved)
set(root ${WORK_DIR}/moved)

# What a desktop program brings with it.
set(expected
  bin/rallyhawk
  share/rallyhawk/HeroPhysics.plist
  share/rallyhawk/readyFont/readyfont.fnt
  share/applications/org.rallyhawk.RallyHawk.desktop
  share/metainfo/org.rallyhawk.RallyHawk.metainfo.xml
  share/man/man6/rallyhawk.6
  share/doc/RallyHawk/LICENSE)
foreach(size 16 24 32 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/rallyhawk.png)
endforeach()
foreach(f IN LISTS expected)
  if(NOT EXISTS ${root}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
file(READ ${root}/share/applications/org.rallyhawk.RallyHawk.desktop desktop)
foreach(key "Exec=rallyhawk" "Icon=rallyhawk" "Type=Application")
  string(FIND "${desktop}" "${key}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the desktop entry lacks ${key}")
  endif()
endforeach()

# The installed program carries no debug information; a build that has some keeps it in a
# file of its own under lib/debug, found by the program's build id.
execute_process(COMMAND readelf -S -W ${root}/bin/rallyhawk OUTPUT_VARIABLE sections RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "readelf cannot read the installed program")
endif()
string(FIND "${sections}" ".debug_info" at)
if(NOT at LESS 0)
  message(FATAL_ERROR "the installed program still carries its debug information")
endif()
string(FIND "${sections}" ".symtab" at)
if(NOT at LESS 0)
  message(FATAL_ERROR "the installed program still carries its symbol table")
endif()
file(GLOB_RECURSE debug_files ${root}/lib/debug/*.debug ${root}/lib64/debug/*.debug ${root}/lib/*/debug/*.debug)
file(STRINGS ${BUILD_DIR}/CMakeCache.txt build_type REGEX "^CMAKE_BUILD_TYPE:")
if(build_type MATCHES "RelWithDebInfo|Debug")
  list(LENGTH debug_files n)
  if(NOT n EQUAL 1)
    message(FATAL_ERROR "expected one separate debug file under lib/debug, found: ${debug_files}")
  endif()
  execute_process(COMMAND readelf -S -W ${debug_files} OUTPUT_VARIABLE debug_sections)
  string(FIND "${debug_sections}" ".debug_info" at)
  if(at LESS 0)
    message(FATAL_ERROR "the separate debug file holds no debug information")
  endif()
  execute_process(COMMAND readelf -n ${root}/bin/rallyhawk OUTPUT_VARIABLE notes)
  string(REGEX MATCH "Build ID: ([0-9a-f][0-9a-f])([0-9a-f]+)" found "${notes}")
  if(found AND NOT debug_files MATCHES "/\\.build-id/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}\\.debug$")
    message(FATAL_ERROR "the debug file ${debug_files} is not named by the build id ${CMAKE_MATCH_1}${CMAKE_MATCH_2}")
  endif()
endif()

# The metadata names the licence, the developer, the home page and screenshots, and is valid
# AppStream where the validator is installed.
file(READ ${root}/share/metainfo/org.rallyhawk.RallyHawk.metainfo.xml metainfo)
foreach(key "<project_license>MIT</project_license>" "<developer" "<url type=\"homepage\">" "<screenshot type=\"default\">")
  string(FIND "${metainfo}" "${key}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the metadata lacks ${key}")
  endif()
endforeach()
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net --explain
                          ${root}/share/metainfo/org.rallyhawk.RallyHawk.metainfo.xml
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the metadata does not validate:\n${out}")
  endif()
endif()

# A whole headless match from the moved prefix, from another working directory (with
# --autoplay and no frame count the run ends only after the match is over).
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=${WORK_DIR}/config
          ${root}/bin/rallyhawk --headless --verbose --seed 7 --match 3:5 --autoplay
          --data ${WORK_DIR}/data --dump-at 600:${WORK_DIR}/match.json
  WORKING_DIRECTORY ${WORK_DIR}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed game failed (${rc}):\n${err}")
endif()
string(FIND "${err}" "resources: ${root}/share/rallyhawk" at)
if(at LESS 0)
  message(FATAL_ERROR "the installed game did not take the moved resources:\n${err}")
endif()
foreach(word "Assert failed" "error:")
  string(FIND "${err}" "${word}" at)
  if(NOT at LESS 0)
    message(FATAL_ERROR "the installed game reported a problem:\n${err}")
  endif()
endforeach()
file(READ ${WORK_DIR}/match.json dump)
string(FIND "${dump}" "\"frame\":\"scoreboardBg.png\"" at)
if(at LESS 0)
  message(FATAL_ERROR "no match in the dump at frame 600")
endif()
# Cleanup only after a pass, so a failure can be looked at.
file(REMOVE_RECURSE ${WORK_DIR})
message(STATUS "installed, moved and played a match from ${root}")
