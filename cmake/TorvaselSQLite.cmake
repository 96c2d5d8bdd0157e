# Provides the target SQLite::SQLite3.
# Native builds link Debian's libsqlite3. The Windows build compiles the
# amalgamation, made from Debian's sqlite3 source package, into the build tree
# and links it statically.
if(NOT CMAKE_CROSSCOMPILING)
  find_package(SQLite3 REQUIRED)
  return()
endif()

set(TORVASEL_SQLITE_DIR ${CMAKE_BINARY_DIR}/_deps/sqlite)
if(NOT EXISTS ${TORVASEL_SQLITE_DIR}/sqlite3.c)
  message(STATUS "Building the SQLite amalgamation from Debian's source package")
  execute_process(
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/fetch-sqlite ${TORVASEL_SQLITE_DIR}
    RESULT_VARIABLE fetch_result)
  if(NOT fetch_result EQUAL 0)
    message(FATAL_ERROR "Could not build the SQLite amalgamation (scripts/fetch-sqlite failed)")
  endif()
endif()

add_library(sqlite3 STATIC ${TORVASEL_SQLITE_DIR}/sqlite3.c)
target_include_directories(sqlite3 SYSTEM PUBLIC ${TORVASEL_SQLITE_DIR})
# Debian's defaults otherwise, so both builds read SQL alike (double-quoted
# strings that name no column stay string literals).
target_compile_definitions(sqlite3 PRIVATE SQLITE_OMIT_LOAD_EXTENSION)
# Reads of the file without a round trip to Wine's server process, which
# Wine makes of every overlapped ReadFile (a search reads the whole file, a
# page at a time): plain reads at the handle's file position, safe since
# SQLite serializes the use of each connection's file. A memory map would be
# faster still, but a read error on a mapped page (a failing USB stick) is a
# fault no C++ handler catches: the program must report it, not vanish.
target_compile_definitions(sqlite3 PRIVATE SQLITE_WIN32_NO_OVERLAPPED)
add_library(SQLite::SQLite3 ALIAS sqlite3)
