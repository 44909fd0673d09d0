# The web build as seen from a native build (included by the top-level CMakeLists.txt):
#   `web`  builds the site in <build>/web/site: the game compiled with Debian's emscripten
#          in the WebAssembly cross build's tree (<build>/cross-wasm, shared with
#          scripts/cross.sh, so the game is compiled once for both and only what changed is
#          compiled again), the content this build generates, and the icons this build draws.
#          Not part of `all`: scripts/web.sh and scripts/test.sh ask for it.
find_program(RALLYHAWK_EMCMAKE emcmake)
find_program(RALLYHAWK_NODE node)
if(NOT RALLYHAWK_EMCMAKE OR NOT RALLYHAWK_NODE OR NOT RALLYHAWK_CONTENT)
  message(STATUS "web: no `web` target (it needs emcmake and node from Debian's emscripten and nodejs, and the content)")
  return()
endif()

set(RALLYHAWK_WEB_BUILD ${CMAKE_BINARY_DIR}/cross-wasm CACHE INTERNAL "The WebAssembly build's directory")
set(RALLYHAWK_WEB_SITE_DIR ${CMAKE_BINARY_DIR}/web/site CACHE INTERNAL "The assembled web site")
set(web_icons "")
if(TARGET rallyhawk_write_icons)
  set(web_icons ${CMAKE_BINARY_DIR}/web-icons)
  add_custom_command(OUTPUT ${web_icons}/512x512/rallyhawk.png
    COMMAND rallyhawk_write_icons ${web_icons} 192 512
    DEPENDS rallyhawk_write_icons
    COMMENT "Drawing the web page's icons")
  add_custom_target(rallyhawk_web_icons DEPENDS ${web_icons}/512x512/rallyhawk.png)
endif()
add_custom_target(web
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
          bash ${CMAKE_SOURCE_DIR}/hosts/web/tools/build-web.sh ${CMAKE_SOURCE_DIR} ${RALLYHAWK_WEB_BUILD}
          ${RALLYHAWK_WEB_SITE_DIR} ${RALLYHAWK_RESOURCES_DIR} "${web_icons}"
  USES_TERMINAL VERBATIM
  COMMENT "Building the web version (emscripten)")
add_dependencies(web content)
if(TARGET rallyhawk_web_icons)
  add_dependencies(web rallyhawk_web_icons)
endif()
