// The SQL texts an operation of the program runs, caught through SQLite's
// statement trace, so that a floor runs exactly the same SQL without the
// program's layers.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Traces every connection opened from now on; call before opening them.
void traceNewConnections();

// The text of each statement the operation stepped, in order. Run the
// operation once beforehand: a connection's first statement also reads the
// schema, through statements of SQLite's own.
std::vector<std::string> statementsRunBy(const std::function<void()>& operation);
