# Provides GTest::gtest, GTest::gtest_main and torvasel_add_test().
# Native builds use Debian's GoogleTest; the Windows build compiles it from
# the sources Debian installs under /usr/src/googletest.
if(CMAKE_CROSSCOMPILING)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/_deps/googletest EXCLUDE_FROM_ALL SYSTEM)
  # GoogleTest defines the GTest:: aliases itself.
else()
  find_package(GTest REQUIRED)
endif()

# One test program per module, run by CTest as one test (under Wine for the
# Windows build, through the cross-compiling emulator), labelled with its
# layer: torvasel_add_test(NAME LABEL SOURCES...).
function(torvasel_add_test name label)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE GTest::gtest_main)
  torvasel_warnings(${name})
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES LABELS ${label})
endfunction()
