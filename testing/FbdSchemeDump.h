#pragma once
// A scheme file as readable rows: the properties row, then every row of every table in the order of the tables'
// instance ids and the rows' ids, each field by name as the file's own definition of its table names and places it.
// The rows are written as FbdSchemeDescription reads them, so that a dump written back with the version it names
// gives the same rows. Any file the table store opens is dumped, whatever its version, for people looking at a file
// and for tests comparing files with golden ones.

#include <optional>
#include <string>

namespace testing_peers {

class FbdSchemeDump {
public:
    // UTF-8 text, the first line "# format version N"; nothing when the table store cannot open the file.
    static std::optional<std::string> Dump(const std::string& path);
};

} // namespace testing_peers
