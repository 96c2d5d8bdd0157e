/*
 * The process-wide module handle and dictionary connection, defined once.
 */
#include "app/win/app_state.h"

HINSTANCE pModuleInstance = nullptr;
CppSQLite3DB dictionaryDb;
