# The packaged equipment database: rallyhawk.db is built from the SQL text in db/ by a small
# program linked to SQLite, so the build needs nothing beyond the SQLite library itself.
set(RALLYHAWK_DB_SQL
  ${CMAKE_CURRENT_SOURCE_DIR}/db/schema.sql
  ${CMAKE_CURRENT_SOURCE_DIR}/db/data.sql)
set(RALLYHAWK_DB_FILE ${RALLYHAWK_RESOURCES_DIR}/rallyhawk.db)

add_executable(make_database ${CMAKE_CURRENT_SOURCE_DIR}/db/make_database.cpp)
target_link_libraries(make_database PRIVATE engine_io SQLite::SQLite3)

add_custom_command(
  OUTPUT ${RALLYHAWK_DB_FILE}
  COMMAND make_database ${RALLYHAWK_DB_FILE} ${RALLYHAWK_DB_SQL}
  DEPENDS make_database ${RALLYHAWK_DB_SQL}
  COMMENT "Building rallyhawk.db"
  VERBATIM)
add_custom_target(content_database DEPENDS ${RALLYHAWK_DB_FILE})
add_dependencies(content content_database)
