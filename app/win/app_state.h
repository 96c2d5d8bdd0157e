// What the whole process shares: the module its resources load from and the
// one connection to the dictionary file.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "db/connection.h"

// Set by the entry point before any window opens.
extern HINSTANCE pModuleInstance;
// Opened and closed by the entry point only; the windows query it.
extern CppSQLite3DB dictionaryDb;
