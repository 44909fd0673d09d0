# Texts and fonts: the localised string tables, the label fonts copied from the system's font
# packages, and the round banner's bitmap font baked from the default font.
set(TEXT_SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/text)

# The fonts come from Debian's font packages; look under every system prefix's share/fonts.
set(RALLYHAWK_FONT_DIRS)
foreach(prefix IN LISTS CMAKE_SYSTEM_PREFIX_PATH)
  list(APPEND RALLYHAWK_FONT_DIRS ${prefix}/share/fonts)
endforeach()
find_file(RALLYHAWK_DEFAULT_FONT DejaVuSans-Bold.ttf
  PATHS ${RALLYHAWK_FONT_DIRS} PATH_SUFFIXES truetype/dejavu dejavu NO_DEFAULT_PATH)
if(NOT RALLYHAWK_DEFAULT_FONT)
  message(FATAL_ERROR "DejaVuSans-Bold.ttf was not found: install the Debian package fonts-dejavu-core "
                      "(or set RALLYHAWK_DEFAULT_FONT to the font file).")
endif()
find_file(RALLYHAWK_CJK_FONT wqy-microhei.ttc
  PATHS ${RALLYHAWK_FONT_DIRS} PATH_SUFFIXES truetype/wqy wqy NO_DEFAULT_PATH)
if(NOT RALLYHAWK_CJK_FONT)
  message(FATAL_ERROR "wqy-microhei.ttc was not found: install the Debian package fonts-wqy-microhei "
                      "(or set RALLYHAWK_CJK_FONT to the font file).")
endif()

file(GLOB TEXTGEN_SOURCES CONFIGURE_DEPENDS ${TEXT_SOURCE_DIR}/*.cpp)
add_executable(rallyhawk_textgen ${TEXTGEN_SOURCES})
target_link_libraries(rallyhawk_textgen PRIVATE rallyhawk_canvas)

set(FONTS_OUT ${RALLYHAWK_RESOURCES_DIR}/fonts)
set(READYFONT_OUT ${RALLYHAWK_RESOURCES_DIR}/readyFont)
add_custom_command(
  OUTPUT ${FONTS_OUT}/EN_strings.xml ${FONTS_OUT}/CN_strings.xml
  COMMAND ${CMAKE_COMMAND} -E make_directory ${FONTS_OUT}
  COMMAND rallyhawk_textgen strings ${TEXT_SOURCE_DIR}/strings.txt ${FONTS_OUT}
  DEPENDS rallyhawk_textgen ${TEXT_SOURCE_DIR}/strings.txt
  COMMENT "Writing the localised string tables"
  VERBATIM)
add_custom_command(
  OUTPUT ${FONTS_OUT}/default.ttf ${FONTS_OUT}/default_cjk.ttc
  COMMAND ${CMAKE_COMMAND} -E make_directory ${FONTS_OUT}
  COMMAND ${CMAKE_COMMAND} -E copy ${RALLYHAWK_DEFAULT_FONT} ${FONTS_OUT}/default.ttf
  COMMAND ${CMAKE_COMMAND} -E copy ${RALLYHAWK_CJK_FONT} ${FONTS_OUT}/default_cjk.ttc
  DEPENDS ${RALLYHAWK_DEFAULT_FONT} ${RALLYHAWK_CJK_FONT}
  COMMENT "Copying the label fonts"
  VERBATIM)
add_custom_command(
  OUTPUT ${READYFONT_OUT}/readyfont.fnt ${READYFONT_OUT}/readyfont.png
  COMMAND ${CMAKE_COMMAND} -E make_directory ${READYFONT_OUT}
  COMMAND rallyhawk_textgen font ${RALLYHAWK_DEFAULT_FONT} ${RALLYHAWK_CJK_FONT} ${TEXT_SOURCE_DIR}/strings.txt
          ${READYFONT_OUT}/readyfont.fnt
  DEPENDS rallyhawk_textgen ${RALLYHAWK_DEFAULT_FONT} ${RALLYHAWK_CJK_FONT} ${TEXT_SOURCE_DIR}/strings.txt
  COMMENT "Baking the round banner's bitmap font"
  VERBATIM)
add_custom_target(content_text DEPENDS
  ${FONTS_OUT}/EN_strings.xml ${FONTS_OUT}/CN_strings.xml
  ${FONTS_OUT}/default.ttf ${FONTS_OUT}/default_cjk.ttc
  ${READYFONT_OUT}/readyfont.fnt ${READYFONT_OUT}/readyfont.png)
add_dependencies(content content_text)
