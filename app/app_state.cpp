/*
 * Defines the shared module handle, initially null, and the dictionary connection object.
 */
#include "app_state.h"

HINSTANCE pModuleInstance = nullptr;
CppSQLite3DB dictionaryDb;
