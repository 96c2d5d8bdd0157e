// The program under test, as Wine names it (set by the build), and what its
// start-up tests read of it.
#pragma once

#include <windows.h>

#include <string>

inline const std::string kTorvaselProgram = TORVASEL_PROGRAM;

// Its exit code when it ends for want of a usable dz.vrdb.
constexpr DWORD kExitNoDictionary = 1;

inline bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
