#pragma once
// Where the table store finds the database that a running SCADA server serves under its name: the server keeps a
// copy of its tables, as they are, in "$VELMOR_HOME/tablestore/<name>.tsdb" while it runs. A copy counts only
// while the server answers at its DDE site: one that was killed leaves its copy behind.

#include <string>

namespace tablestore {

std::string ServedDatabasePath(const std::string& name);
// The path when a running server keeps its database there; empty otherwise.
std::string FindServedDatabase(const std::string& name);

} // namespace tablestore
