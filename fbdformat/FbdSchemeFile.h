#pragma once
// What every scheme file shares: its table group, the instance ids of its tables, the format version, the
// new file's content and the properties record it starts with.

#include "fbdformat/FbdRecord.h"
#include "platform/tablestore/TableStoreDb.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace fbdformat {

constexpr int32_t SchemeGroup = 300;
constexpr std::string_view SchemeGroupName = "FBD_SCHEME_1";
constexpr int32_t SchemeVersion = 9;
constexpr int32_t PropertiesRecordId = 1;

// The instance ids of the tables, which for the element tables are the element kinds of the diagram.
enum FbdKind : int32_t {
    FbdProperties = 300,
    FbdFunctionKind = 301,
    FbdVariableKind = 302,
    FbdConstantKind = 303,
    FbdCommentKind = 304,
    FbdExitKind = 305,
    FbdMessageKind = 306,
    FbdProcedureCallKind = 307,
    FbdSequenceOpKind = 308,
    FbdDataArrayKind = 309,
    FbdVariableDAKind = 310,
    FbdConditionalOpKind = 311,
    FbdBlockOrderKind = 312,
    FbdConnectionKind = 313,
    FbdConnectionPointKind = 314,
    FbdContactKind = 315,
    FbdDataArrayNumberKind = 316,
    FbdBreakPointKind = 317,
    FbdDictionaryVariableKind = 320,
    FbdDictionaryConstantKind = 321,
    FbdDictionaryArgumentKind = 322,
    FbdDictionaryReturnKind = 323,
    FbdBreakKind = 324,
    FbdExpressionKind = 325,
};

// The definition of a table by its instance id; throws std::out_of_range for an id no table has.
const FbdTableDefinition& SchemeTable(int32_t instance);

// The properties record of a new file: version 9, scheme number 1, every default style; the scheme type is 0
// until the document sets it.
FbdRecord NewSchemeProperties();

// Gives the properties record the expression style of a new file, for a file written before that style could be
// chosen.
void SetNewExpressionStyle(FbdRecord& properties);

// The definitions the store creates the scheme tables from.
tablestore::TableStoreDb::DefinitionSource SchemeDefinitions();

// Starts a new scheme file in the store: the group, every table but the breakpoints', and the properties row.
// Nothing is saved. False when the store refuses one of the steps.
bool CreateSchemeFile(tablestore::TableStoreDb& store, const std::string& path);

} // namespace fbdformat
