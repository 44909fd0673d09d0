# The body shapes of the match actors: HeroPhysics.plist is kept as text in physics/ and
# copied into the resource tree as it is.
set(RALLYHAWK_SHAPE_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/physics/HeroPhysics.plist)
set(RALLYHAWK_SHAPE_FILE ${RALLYHAWK_RESOURCES_DIR}/HeroPhysics.plist)

add_custom_command(
  OUTPUT ${RALLYHAWK_SHAPE_FILE}
  COMMAND ${CMAKE_COMMAND} -E copy ${RALLYHAWK_SHAPE_SOURCE} ${RALLYHAWK_SHAPE_FILE}
  DEPENDS ${RALLYHAWK_SHAPE_SOURCE}
  COMMENT "Copying HeroPhysics.plist"
  VERBATIM)
add_custom_target(content_physics DEPENDS ${RALLYHAWK_SHAPE_FILE})
add_dependencies(content content_physics)
