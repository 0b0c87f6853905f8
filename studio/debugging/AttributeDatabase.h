#pragma once
// The attributes of the controller's variables, read from the attribute database "atrs.mdb" of the shared data
// folder into the registry's five controller attribute lists.

#include "studio/debugging/SourceReports.h"
#include "studio/debugging/VariableRegistry.h"

#include <string>

namespace debugging {

inline constexpr const char* AttributeDatabaseName = "atrs.mdb";
inline constexpr const char* AttributeDatabaseMissingText = "Не найден файл atrs.mdb";

// 1 when read. 0 when the file is missing (after the message) or cannot be read; the lists are then as they were.
// The data folder ends with a separator.
int LoadAttributeDatabase(CVariableList& registry, const std::string& dataFolder, const SourceReports& reports);

// The type letter of an attribute database's type code.
std::string AttributeTypeLetter(long typeCode);

} // namespace debugging
