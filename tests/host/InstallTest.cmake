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
  share/man/man6/rallyhawk.6)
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
