# SplitDebugInfo.cmake: run at install time on the installed game executable. A build with
# debug information (RelWithDebInfo, Debug) keeps it out of the installed program: the
# debug information goes to <prefix>/<libdir>/debug/.build-id/xx/yyyy.debug, where debuggers
# look it up by the program's build id (and by the debug link written into the program),
# and the installed program is stripped. A build without debug information (Release) is
# only stripped of its symbol table. Set before it runs: RALLYHAWK_INSTALLED_BINARY,
# RALLYHAWK_DEBUG_DIR (absolute), RALLYHAWK_OBJCOPY, RALLYHAWK_READELF.
if(DEFINED ENV{DESTDIR})
  set(binary "$ENV{DESTDIR}${RALLYHAWK_INSTALLED_BINARY}")
  set(debug_root "$ENV{DESTDIR}${RALLYHAWK_DEBUG_DIR}")
else()
  set(binary "${RALLYHAWK_INSTALLED_BINARY}")
  set(debug_root "${RALLYHAWK_DEBUG_DIR}")
endif()
if(NOT EXISTS "${binary}")
  message(FATAL_ERROR "split debug information: ${binary} is not installed")
endif()
if(NOT RALLYHAWK_OBJCOPY OR NOT RALLYHAWK_READELF)
  message(WARNING "split debug information: no objcopy or readelf; ${binary} keeps its debug information")
  return()
endif()

execute_process(COMMAND ${RALLYHAWK_READELF} -S -W "${binary}" OUTPUT_VARIABLE sections RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "split debug information: cannot read the sections of ${binary}")
endif()
string(FIND "${sections}" ".debug_info" has_debug)
if(has_debug LESS 0)
  execute_process(COMMAND ${RALLYHAWK_OBJCOPY} --strip-unneeded "${binary}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "split debug information: cannot strip ${binary}")
  endif()
  message(STATUS "Stripped: ${binary} (the build has no debug information)")
  return()
endif()

# The build id names the debug file; without one, the file goes beside the others by name.
execute_process(COMMAND ${RALLYHAWK_READELF} -n "${binary}" OUTPUT_VARIABLE notes)
string(REGEX MATCH "Build ID: ([0-9a-f]+)" found "${notes}")
if(found)
  set(id "${CMAKE_MATCH_1}")
  string(SUBSTRING "${id}" 0 2 head)
  string(SUBSTRING "${id}" 2 -1 rest)
  set(debug_file "${debug_root}/.build-id/${head}/${rest}.debug")
else()
  get_filename_component(name "${binary}" NAME)
  set(debug_file "${debug_root}/${name}.debug")
endif()
get_filename_component(debug_dir "${debug_file}" DIRECTORY)
file(MAKE_DIRECTORY "${debug_dir}")
execute_process(COMMAND ${RALLYHAWK_OBJCOPY} --only-keep-debug --compress-debug-sections "${binary}" "${debug_file}"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "split debug information: cannot write ${debug_file}")
endif()
execute_process(COMMAND ${RALLYHAWK_OBJCOPY} --strip-debug --strip-unneeded "--add-gnu-debuglink=${debug_file}"
                        "${binary}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "split debug information: cannot strip ${binary}")
endif()
message(STATUS "Stripped: ${binary}; debug information: ${debug_file}")
