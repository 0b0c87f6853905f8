/*
 * Derives the table layouts of the older scheme formats from the current ones instead of keeping
 * second copies. Whether a version has a table comes from the instance lists, and how long its
 * record is comes from ShortRecords; each shortened layout is cut from the current field list on
 * first use and then shared. FindOldSchemeTable joins both sources, and OldSchemeTable and
 * OldSchemeDefinitions build on it. The shortened layouts view the current tables' field arrays,
 * so a change to a field's offset or size there also changes how old files are laid out.
 */
#include "fbdformat/FbdOldTableDefinitions.h"

#include "fbdformat/FbdSchemeFile.h"

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <string>

namespace fbdformat {

namespace {

// A record that a version stored shorter than the current one.
struct ShortRecord {
    int32_t version;
    int32_t instance;
    int32_t recordSize;
};

// Row order matters: ShortDefinitions makes one entry per row, and FindOldSchemeTable uses the
// same index in both. A table with no row for a version keeps its current layout, so versions 7
// and 8 use current records throughout.
constexpr ShortRecord ShortRecords[] = {
    {3, FbdProperties, 1511},  {3, FbdFunctionKind, 271}, {3, FbdVariableKind, 160},      {3, FbdConstantKind, 340},
    {3, FbdCommentKind, 1136}, {3, FbdMessageKind, 347},  {3, FbdProcedureCallKind, 399}, {3, FbdVariableDAKind, 220},
    {4, FbdProperties, 1624},  {4, FbdCommentKind, 1136}, {4, FbdMessageKind, 347},       {5, FbdProperties, 1624},
    {5, FbdCommentKind, 1136}, {6, FbdCommentKind, 1136}, {6, FbdExpressionKind, 2196},
};

constexpr int32_t Version3Tables[] = {
    FbdFunctionKind,        FbdVariableKind,          FbdConstantKind,   FbdCommentKind,         FbdExitKind,
    FbdMessageKind,         FbdProcedureCallKind,     FbdSequenceOpKind, FbdDataArrayKind,       FbdVariableDAKind,
    FbdConditionalOpKind,   FbdBlockOrderKind,        FbdConnectionKind, FbdConnectionPointKind, FbdContactKind,
    FbdDataArrayNumberKind, FbdDictionaryConstantKind};

// Versions 4 and 5 add the breaks and the dictionaries of variables, arguments and returns.
constexpr int32_t Version4Tables[] = {FbdFunctionKind,
                                      FbdVariableKind,
                                      FbdConstantKind,
                                      FbdCommentKind,
                                      FbdExitKind,
                                      FbdMessageKind,
                                      FbdProcedureCallKind,
                                      FbdSequenceOpKind,
                                      FbdDataArrayKind,
                                      FbdVariableDAKind,
                                      FbdConditionalOpKind,
                                      FbdBlockOrderKind,
                                      FbdConnectionKind,
                                      FbdConnectionPointKind,
                                      FbdContactKind,
                                      FbdDataArrayNumberKind,
                                      FbdBreakKind,
                                      FbdDictionaryVariableKind,
                                      FbdDictionaryConstantKind,
                                      FbdDictionaryArgumentKind,
                                      FbdDictionaryReturnKind};

// Versions 6 to 8 add the expressions.
constexpr int32_t Version6Tables[] = {FbdFunctionKind,
                                      FbdVariableKind,
                                      FbdConstantKind,
                                      FbdCommentKind,
                                      FbdExitKind,
                                      FbdMessageKind,
                                      FbdProcedureCallKind,
                                      FbdSequenceOpKind,
                                      FbdDataArrayKind,
                                      FbdVariableDAKind,
                                      FbdConditionalOpKind,
                                      FbdBlockOrderKind,
                                      FbdConnectionKind,
                                      FbdConnectionPointKind,
                                      FbdContactKind,
                                      FbdDataArrayNumberKind,
                                      FbdBreakKind,
                                      FbdDictionaryVariableKind,
                                      FbdDictionaryConstantKind,
                                      FbdDictionaryArgumentKind,
                                      FbdDictionaryReturnKind,
                                      FbdExpressionKind};

// The definition's record name points into the string beside it, so a finished object must not be
// copied or moved elsewhere.
struct ShortDefinition {
    std::string recordName;
    FbdTableDefinition definition;
};

// The leading part of the current definition that fills the shorter record.
ShortDefinition MakeShortDefinition(const ShortRecord& record) {
    const FbdTableDefinition& current = SchemeTable(record.instance);
    // Finds the first field that ends past the record; this needs the fields in ascending offset
    // order. With a size of 1136, a field at 1130 of 6 bytes ends at 1136 and stays, while one of
    // 7 bytes ends the run.
    const auto end = std::find_if(current.fields.begin(), current.fields.end(), [&](const FbdFieldDefinition& field) {
        return field.offset + field.size > record.recordSize;
    });
    const auto count = static_cast<std::size_t>(end - current.fields.begin());
    // The name becomes the current one plus a suffix such as "_V3"; the definition's own record
    // name is filled in by ShortDefinitions, once the string has its final address.
    return {
        std::string(current.recordName) + "_V" + std::to_string(record.version),
        {current.type, current.instance, current.definitionName, {}, record.recordSize, current.fields.first(count)}};
}

// Made once; a deque keeps each definition, and the record name it points to, where it was made.
const std::deque<ShortDefinition>& ShortDefinitions() {
    static const std::deque<ShortDefinition> definitions = [] {
        std::deque<ShortDefinition> made;
        for (const ShortRecord& record : ShortRecords) {
            ShortDefinition& definition = made.emplace_back(MakeShortDefinition(record));
            definition.definition.recordName = definition.recordName;
        }
        // Moving a deque hands over its blocks without relocating the elements, so the links set
        // above stay valid.
        return made;
    }();
    return definitions;
}

void CheckVersion(int32_t version) {
    if (version < OldestSchemeVersion || version > NewestOldSchemeVersion)
        throw std::out_of_range("no older scheme version " + std::to_string(version));
}

} // namespace

std::span<const int32_t> OldSchemeTables(int32_t version) {
    CheckVersion(version);
    if (version == 3)
        return Version3Tables;
    // The arrays differ in length, hence in type, so both branches need the cast to a span to
    // share one type.
    return version < 6 ? std::span<const int32_t>(Version4Tables) : std::span<const int32_t>(Version6Tables);
}

const FbdTableDefinition* FindOldSchemeTable(int32_t version, int32_t instance) {
    const std::span<const int32_t> tables = OldSchemeTables(version);
    if (instance != FbdProperties && std::find(tables.begin(), tables.end(), instance) == tables.end())
        return nullptr;
    const std::deque<ShortDefinition>& shortened = ShortDefinitions();
    for (std::size_t i = 0; i < std::size(ShortRecords); ++i) {
        if (ShortRecords[i].version == version && ShortRecords[i].instance == instance)
            return &shortened[i].definition;
    }
    // No shortened row matched: FbdCommentKind in version 6 gives the 1136-byte layout above, in
    // version 7 the current one here.
    return &SchemeTable(instance);
}

const FbdTableDefinition& OldSchemeTable(int32_t version, int32_t instance) {
    const FbdTableDefinition* table = FindOldSchemeTable(version, instance);
    if (table == nullptr)
        throw std::out_of_range("no table " + std::to_string(instance) + " in scheme version " +
                                std::to_string(version));
    return *table;
}

tablestore::TableStoreDb::DefinitionSource OldSchemeDefinitions(int32_t version) {
    // Checked here so that a bad version fails at once, not when the store first calls the
    // returned function.
    CheckVersion(version);
    return [version](uint16_t type) {
        // The store asks by table type while the version lists hold instances, so the type is
        // first mapped through the current tables.
        const FbdTableDefinition* current = FindTableByType(type);
        const FbdTableDefinition* stored =
            current == nullptr ? nullptr : FindOldSchemeTable(version, current->instance);
        // A type that is unknown, or absent from this version, yields an empty byte vector rather
        // than an exception.
        return stored == nullptr ? std::vector<uint8_t>{} : MakeLayoutDefinitionResource(*stored);
    };
}

} // namespace fbdformat
