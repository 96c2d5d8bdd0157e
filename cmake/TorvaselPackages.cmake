# The Windows release, made by CPack from the install rules (the program,
# dz.vrdb and BACA-SAYA.txt side by side), both in the build folder:
#   Torvasel-<version>-win32.zip   the portable zip, its files at the top
#   Torvasel-<version>-setup.exe   the installer (resources/installer)
# cpack --preset windows makes them; so does the windows workflow.
set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME Torvasel)
set(CPACK_PACKAGE_VENDOR "Torvasel Team")
set(CPACK_PACKAGE_VERSION ${TORVASEL_VERSION_TEXT})
set(CPACK_PACKAGE_INSTALL_DIRECTORY Torvasel)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_PACKAGE_FILE_NAME Torvasel-${TORVASEL_VERSION_TEXT}-win32)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_NSIS_EXECUTABLE makensis)
# The installer's own template, and what it takes from the build.
set(CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/resources/installer)
set(CPACK_TORVASEL_FILE_VERSION ${PROJECT_VERSION})
set(CPACK_TORVASEL_ICON ${CMAKE_BINARY_DIR}/app/win/images/torvasel.ico)
set(CPACK_TORVASEL_PICTURE ${CMAKE_BINARY_DIR}/app/win/images/installer.bmp)
# The installer is named for what it is; CPack reads this for each package.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/TorvaselPackageNames.cmake)
file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE} CONTENT [=[
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME Torvasel-@TORVASEL_VERSION_TEXT@-setup)
endif()
]=] @ONLY)
include(CPack)
