// The program under test, as Wine names it; set by the build.
#pragma once

#include <string>

inline const std::string kTorvaselProgram = TORVASEL_PROGRAM;
