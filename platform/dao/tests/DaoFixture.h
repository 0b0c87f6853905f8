#pragma once
// A database made from SQL text in a private folder, as the tests of the database classes and of the attribute
// tables build their fixtures.

#include "platform/dao/SqlScript.h"
#include "testing/TestFiles.h"

#include <string>

namespace dao {

inline std::string MakeDatabase(const testing_peers::TemporaryFolder& folder, const std::string& name,
                                const std::string& sql) {
    const std::string path = folder.File(name);
    SqlScript::CreateDatabase(path, sql);
    return path;
}

} // namespace dao
