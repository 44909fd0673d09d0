# Reproducible.cmake: runs every content generator again into a fresh folder and compares each
# file it makes with the one the build wrote: the game's content must not depend on the run
# (no time stamps, no thread timing, no unseeded randomness, no packing by chance).
#   cmake -DOUT=... -DREFERENCE=<build>/Resources -DCONTENT_TOOL=... -DTEXT_TOOL=... -DSOUND_TOOL=...
#         -DDB_TOOL=... -DSOURCE=<source dir> -DLATIN_FONT=... -DCJK_FONT=... -DBANNER_FONT=... -DBANNER_CJK_FONT=... -P Reproducible.cmake
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/fonts ${OUT}/readyFont)

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}): ${err}")
  endif()
endfunction()

run("the content tool" ${CONTENT_TOOL} --manifest ${SOURCE}/content/art/manifest.txt --out ${OUT}
    --latin-font ${LATIN_FONT} --cjk-font ${CJK_FONT} --threads 2)
run("the string tables" ${TEXT_TOOL} strings ${SOURCE}/content/text/strings.txt ${OUT}/fonts)
run("the bitmap font" ${TEXT_TOOL} font ${BANNER_FONT} ${BANNER_CJK_FONT} ${SOURCE}/content/text/strings.txt
    ${OUT}/readyFont/readyfont.fnt)
run("the sounds" ${SOUND_TOOL} ${SOURCE}/content/sound/sounds.txt ${OUT})
run("the database" ${DB_TOOL} ${OUT}/rallyhawk.db ${SOURCE}/content/db/schema.sql ${SOURCE}/content/db/data.sql)

file(GLOB_RECURSE made LIST_DIRECTORIES false RELATIVE ${OUT} ${OUT}/*)
list(LENGTH made count)
if(count LESS 50)
  message(FATAL_ERROR "only ${count} files were made")
endif()
set(differ "")
foreach(f IN LISTS made)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${f} ${REFERENCE}/${f} RESULT_VARIABLE d)
  if(NOT d EQUAL 0)
    list(APPEND differ ${f})
  endif()
endforeach()
if(differ)
  message(FATAL_ERROR "made differently from the build's copy (or missing there): ${differ}")
endif()
message(STATUS "${count} files made again, each identical to the build's")
file(REMOVE_RECURSE ${OUT})
