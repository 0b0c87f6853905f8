#pragma once
// Where the table store finds the database that a running SCADA server serves under its name: the server keeps a
// copy of its tables in "$VELMOR_HOME/tablestore/<name>.tsdb" while it runs.

#include <string>

namespace tablestore {

std::string ServedDatabasePath(const std::string& name);
// The path when the server keeps its database there now; empty otherwise.
std::string FindServedDatabase(const std::string& name);

} // namespace tablestore
