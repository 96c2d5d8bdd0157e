# Cross-compiles for 32-bit Windows with mingw-w64 (posix threads) and runs the
# results under Wine in the Korean locale, so the ANSI code page is 949.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(TORVASEL_MINGW_PREFIX i686-w64-mingw32)
find_program(TORVASEL_MINGW_CXX ${TORVASEL_MINGW_PREFIX}-g++-posix)
find_program(TORVASEL_MINGW_CC ${TORVASEL_MINGW_PREFIX}-gcc-posix)
find_program(TORVASEL_MINGW_RC ${TORVASEL_MINGW_PREFIX}-windres)
if(NOT TORVASEL_MINGW_CXX OR NOT TORVASEL_MINGW_CC OR NOT TORVASEL_MINGW_RC)
  message(FATAL_ERROR "mingw-w64 i686 compilers not found: run scripts/setup "
                      "(packages g++-mingw-w64-i686-posix, binutils-mingw-w64-i686)")
endif()
set(CMAKE_C_COMPILER ${TORVASEL_MINGW_CC})
set(CMAKE_CXX_COMPILER ${TORVASEL_MINGW_CXX})
set(CMAKE_RC_COMPILER ${TORVASEL_MINGW_RC})

set(CMAKE_FIND_ROOT_PATH /usr/${TORVASEL_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No DLL beside the program: libgcc, libstdc++ and winpthread go in statically.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine ${CMAKE_BINARY_DIR}/wineprefix)
