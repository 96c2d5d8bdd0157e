# The Wine benchmark (Windows build): the real Torvasel.exe driven through its
# controls beside a floor program with the same SQLite and SQL, no window:
#   cmake --build --preset windows --target wine-bench
# Runs bench/wine-bench (five runs on the shipped file and on the
# 100,000-entry one, medians and ratios).
add_library(win_measure STATIC EXCLUDE_FROM_ALL win_measure.cpp)
target_include_directories(win_measure PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(win_measure PUBLIC psapi)
torvasel_warnings(win_measure)

add_executable(sqlite_floor EXCLUDE_FROM_ALL sqlite_floor.cpp)
target_link_libraries(sqlite_floor PRIVATE bench_support win_measure)
torvasel_warnings(sqlite_floor)

if(NOT TORVASEL_TESTS)
  return()
endif()
# It types Hangul in the program's own ANSI code page, UTF-8.
add_executable(wine_driver EXCLUDE_FROM_ALL wine_driver.cpp ${PROJECT_SOURCE_DIR}/tests/port/utf8_code_page.rc)
target_link_libraries(wine_driver PRIVATE gui_support bench_support win_measure)
torvasel_warnings(wine_driver)

add_custom_target(wine-bench
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/wine-bench ${CMAKE_BINARY_DIR}
  DEPENDS Torvasel dictionary wine_driver sqlite_floor synthetic_dictionaries
  USES_TERMINAL)
