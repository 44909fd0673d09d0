# What every content tool shares: the seeded generator and the rectangle packer (common/),
# and from the engine layer the atomic file write and the property-list writer (engine_io).
file(GLOB RALLYHAWK_CONTENT_COMMON_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/common/*.cpp)
add_library(rallyhawk_content_common STATIC ${RALLYHAWK_CONTENT_COMMON_SOURCES})
target_include_directories(rallyhawk_content_common PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(rallyhawk_content_common PUBLIC engine_io PkgConfig::STB)
