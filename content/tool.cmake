# The picture half of the game content: the content tool (content/tool/, C++ drawing with
# cairo) draws every picture listed in content/art/manifest.txt into ${RALLYHAWK_RESOURCES_DIR}:
# the atlases ("N.plist" + "N.png"), single picture files and the number strips. It runs again
# only when the tool or the picture table changes.
#
#   cmake --build <build> --target contact_sheet    writes <build>/contact_sheet.png

find_package(Threads REQUIRED)
pkg_check_modules(RALLYHAWK_CAIRO IMPORTED_TARGET cairo cairo-ft freetype2)
if(NOT RALLYHAWK_CAIRO_FOUND)
  message(FATAL_ERROR "The content tool needs cairo with FreeType support: install the Debian package libcairo2-dev.")
endif()

find_file(RALLYHAWK_FONT_LATIN DejaVuSans-Bold.ttf
  PATHS /usr/share/fonts /usr/local/share/fonts
  PATH_SUFFIXES truetype/dejavu dejavu TTF)
if(NOT RALLYHAWK_FONT_LATIN)
  message(FATAL_ERROR "DejaVuSans-Bold.ttf not found: install the Debian package fonts-dejavu-core.")
endif()
find_file(RALLYHAWK_FONT_CJK wqy-microhei.ttc
  PATHS /usr/share/fonts /usr/local/share/fonts
  PATH_SUFFIXES truetype/wqy wqy)
if(NOT RALLYHAWK_FONT_CJK)
  message(FATAL_ERROR "wqy-microhei.ttc not found: install the Debian package fonts-wqy-microhei.")
endif()

# The canvas (cairo drawing, FreeType lettering) is a library of its own: the text tool bakes
# the bitmap font's glyphs with it too.
set(RALLYHAWK_CANVAS_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tool/Canvas.cpp ${CMAKE_CURRENT_SOURCE_DIR}/tool/FontSet.cpp)
add_library(rallyhawk_canvas STATIC ${RALLYHAWK_CANVAS_SOURCES})
target_include_directories(rallyhawk_canvas PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/tool)
target_link_libraries(rallyhawk_canvas PUBLIC rallyhawk_content_common PkgConfig::RALLYHAWK_CAIRO)

file(GLOB RALLYHAWK_CONTENT_TOOL_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tool/*.cpp)
list(REMOVE_ITEM RALLYHAWK_CONTENT_TOOL_SOURCES ${RALLYHAWK_CANVAS_SOURCES})
# The figure's pose table is the game's own (Classes/actors): the contact sheet draws the
# figures the game poses.
add_executable(rallyhawk_content ${RALLYHAWK_CONTENT_TOOL_SOURCES} ${CMAKE_SOURCE_DIR}/Classes/actors/PoseTable.cpp)
target_include_directories(rallyhawk_content PRIVATE ${CMAKE_SOURCE_DIR}/Classes)
target_link_libraries(rallyhawk_content PRIVATE rallyhawk_canvas Threads::Threads)

set(RALLYHAWK_PICTURE_TABLE ${CMAKE_CURRENT_SOURCE_DIR}/art/manifest.txt)
file(GLOB RALLYHAWK_ART_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/art/*)
set(RALLYHAWK_PICTURES_STAMP ${CMAKE_CURRENT_BINARY_DIR}/pictures.stamp)
set(RALLYHAWK_CONTENT_FONTS --latin-font ${RALLYHAWK_FONT_LATIN} --cjk-font ${RALLYHAWK_FONT_CJK})

add_custom_command(
  OUTPUT ${RALLYHAWK_PICTURES_STAMP}
  COMMAND rallyhawk_content --manifest ${RALLYHAWK_PICTURE_TABLE} --out ${RALLYHAWK_RESOURCES_DIR}
          ${RALLYHAWK_CONTENT_FONTS} --threads 3 --stamp ${RALLYHAWK_PICTURES_STAMP}
  DEPENDS rallyhawk_content ${RALLYHAWK_ART_SOURCES}
  COMMENT "Drawing the game's pictures"
  VERBATIM)
add_custom_target(pictures DEPENDS ${RALLYHAWK_PICTURES_STAMP})
add_dependencies(content pictures)

add_custom_target(contact_sheet
  COMMAND rallyhawk_content --contact-sheet ${CMAKE_BINARY_DIR}/contact_sheet.png ${RALLYHAWK_CONTENT_FONTS}
  DEPENDS rallyhawk_content
  COMMENT "Writing the contact sheet"
  VERBATIM)
