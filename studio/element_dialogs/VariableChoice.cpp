/*
 * Turns declarations into page rows and chosen rows back into records, and maps between kind
 * codes, combo box positions and list codes. A page first gets its rows from a function such as
 * UserRows, which builds each row and lets Keep apply the mask, then finds the row to preselect.
 * The matching Collect function later reads the chosen rows by column position, so the column
 * order of each pair must agree. StartEntry goes the other way, from an existing variable to the
 * entry that would offer it. The functions keep no state between calls; names are compared without
 * regard to letter case.
 */
#include "studio/element_dialogs/VariableChoice.h"

#include "platform/win/AnsiCase.h"
#include "studio/dictionaries/VarListIndex.h"

#include <algorithm>
#include <cstdlib>

namespace studio {

namespace {

bool SameText(std::string_view left, std::string_view right) {
    return win::CompareNoCase(left, right) == 0;
}

// None when there is no such declaration.
const VariableDeclaration* FindVariable(const std::vector<VariableDeclaration>& variables, std::string_view name,
                                        bool array) {
    // A size of 0 means a plain variable and another size an array, so a plain variable and an
    // array of the same name are told apart here.
    const auto found = std::find_if(variables.begin(), variables.end(), [&](const VariableDeclaration& v) {
        return (v.size != 0) == array && SameText(v.name, name);
    });
    return found == variables.end() ? nullptr : &*found;
}

// Columns count from 1: column 2 tests row[1]. Column 0 or less, or one past the end of the row,
// lets the row through without looking at the mask.
bool Passes(const PageRow& row, int filterColumn, std::string_view mask) {
    return filterColumn <= 0 || static_cast<std::size_t>(filterColumn) > row.size() ||
           VarListIndex::MatchMask(row[static_cast<std::size_t>(filterColumn - 1)], mask);
}

void Keep(std::vector<PageRow>& rows, PageRow row, int filterColumn, std::string_view mask) {
    if (Passes(row, filterColumn, mask)) {
        rows.push_back(std::move(row));
    }
}

} // namespace

// The position in this list is not the kind code: code 6 is at position 4 and code 4 at position
// 5. StartEntry computes positions directly for the first eight entries, so moving or inserting
// entries there means changing its arithmetic too.
const std::array<VariableKindEntry, 13>& VariableKindEntries() {
    static const std::array<VariableKindEntry, 13> entries = {{
        {"Входные аналоговые", 0, VariablePage::Db},
        {"Аналоговые выходные", 1, VariablePage::Db},
        {"Входные дискретные", 2, VariablePage::Db},
        {"Дискретные выходные", 3, VariablePage::Db},
        {"Ручной ввод", 6, VariablePage::Db},
        {"Промежуточные вещественные", 4, VariablePage::Temporary},
        {"Промежуточные целые", 5, VariablePage::Temporary},
        {"Промежуточные логические", 7, VariablePage::Temporary},
        {"Глобальные переменные", 8, VariablePage::User},
        {"Массивы глобальных переменных", 9, VariablePage::Array},
        {"Локальные переменные", 10, VariablePage::User},
        {"Массивы локальных переменных", 11, VariablePage::Array},
        {"Параметры функции", 12, VariablePage::Parameter},
    }};
    return entries;
}

std::optional<int> KindEntryPosition(std::int32_t kindCode) {
    const auto& entries = VariableKindEntries();
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const VariableKindEntry& entry) { return entry.kindCode == kindCode; });
    if (found == entries.end()) {
        return std::nullopt;
    }
    return static_cast<int>(found - entries.begin());
}

// The result only has meaning together with the page of the kind: codes 0, 4 and 8 all give 1, for
// the first database table, the real intermediates and the global variables. A variable kind and
// its array kind share a list, as 10 and 11 both give 2. Function parameters (12) and unknown
// codes give 0.
std::int32_t KindToListCode(std::int32_t kindCode) {
    switch (kindCode) {
    case 0:
    case 4:
    case 8:
    case 9:
        return 1;
    case 1:
    case 5:
    case 10:
    case 11:
        return 2;
    case 2:
    case 7:
        return 3;
    case 3:
        return 4;
    case 6:
        return 5;
    default:
        return 0;
    }
}

// The result is a position in VariableKindEntries, not a kind code. Kinds 1 and 2 are worked out
// from the group, kinds 3 to 5 by looking the name up in the declarations.
std::optional<int> StartEntry(const VariableItem& current, std::int32_t rememberedKind,
                              const std::vector<VariableDeclaration>& projectVariables,
                              const std::vector<VariableDeclaration>& schemeVariables,
                              const std::vector<ParameterDeclaration>& schemeParameters) {
    constexpr int FirstTemporary = 5;
    switch (current.kind) {
    case 0:
        return KindEntryPosition(rememberedKind);
    case 1:
        // Tables 1 to 5 are the first five entries in order, so table 5 gives position 4, the
        // manual input entry.
        return current.group >= 1 && current.group <= 5 ? std::optional<int>(current.group - 1) : std::nullopt;
    case 2:
        // Intermediate types follow the five tables: group 7 gives 7 - 6 + 5 = 6, the integer
        // entry.
        return current.group >= 6 && current.group <= 8 ? std::optional<int>(current.group - 6 + FirstTemporary)
                                                        : std::nullopt;
    case 3:
        // The scheme's own variables are searched first, so a local name wins over a global one. A
        // name not found there is taken as global without searching the project's variables.
        return KindEntryPosition(FindVariable(schemeVariables, current.name, false) ? 10 : 8);
    case 4:
        if (FindVariable(schemeVariables, current.name, true)) {
            return KindEntryPosition(11);
        }
        // An array found in neither list starts the picker on the first intermediate entry, as
        // does an unknown parameter below.
        return FindVariable(projectVariables, current.name, true) ? KindEntryPosition(9) : FirstTemporary;
    case 5: {
        const bool found = std::any_of(schemeParameters.begin(), schemeParameters.end(),
                                       [&](const ParameterDeclaration& p) { return SameText(p.name, current.name); });
        return found ? KindEntryPosition(12) : FirstTemporary;
    }
    default:
        return std::nullopt;
    }
}

std::int32_t KnownTypeCode(std::int32_t code, const std::function<void(const std::string&)>& message) {
    if (code != 0) {
        return code;
    }
    // Calling an empty std::function throws, so a caller may pass none to get the -1 silently.
    if (message) {
        message(UnavailableAttributeText);
    }
    return -1;
}

std::vector<ElementPropertiesData> CollectTemporary(std::int32_t listCode,
                                                    const std::vector<std::string>& chosenTexts) {
    std::vector<ElementPropertiesData> records;
    if (listCode < 1 || listCode > 3) {
        return records;
    }
    for (const std::string& text : chosenTexts) {
        // The first empty text ends the list: "3", "", "5" gives one record, number 3.
        if (text.empty()) {
            break;
        }
        ElementPropertiesData record;
        record.kind = 2;
        // atoi reads the leading digits and stops at the first other character; a text that does
        // not start with a number gives 0.
        record.number = std::atoi(text.c_str());
        // The inverse of the group handling in StartEntry: list code 2 gives group 7, which leads
        // back to the integer entry.
        record.group = 5 + listCode;
        record.typeCode = listCode;
        records.push_back(record);
    }
    return records;
}

std::vector<PageRow> UserRows(const std::vector<VariableDeclaration>& variables, int filterColumn,
                              std::string_view mask) {
    std::vector<PageRow> rows;
    for (const VariableDeclaration& variable : variables) {
        if (variable.size == 0) {
            Keep(rows, {variable.name, variable.typeName, variable.value}, filterColumn, mask);
        }
    }
    return rows;
}

// Each row needs at least one column. The result 0 can mean a match in the first row, no match or
// an empty list, so check that the list has rows before using it as an index.
int PreselectByName(const std::vector<PageRow>& rows, std::string_view name) {
    const auto found =
        std::find_if(rows.begin(), rows.end(), [&](const PageRow& row) { return SameText(row[0], name); });
    return found == rows.end() ? 0 : static_cast<int>(found - rows.begin());
}

int PreselectUserRow(const std::vector<PageRow>& rows, std::string_view name, std::string_view typeText) {
    // Without a name there is nothing to look for; returning here keeps a row with an empty name
    // from being matched.
    if (name.empty()) {
        return 0;
    }
    const auto typed = std::find_if(rows.begin(), rows.end(), [&](const PageRow& row) {
        return SameText(row[0], name) && SameText(row[1], typeText);
    });
    // With rows "x INT" and "X REAL", the name "x" with type "real" gives 1, and with an unlisted
    // type it falls back to 0.
    return typed != rows.end() ? static_cast<int>(typed - rows.begin()) : PreselectByName(rows, name);
}

// Expects rows laid out as UserRows builds them: name, type, value. typeCode is called once per
// row, so a reporting one may show a message for each.
std::vector<ElementPropertiesData> CollectUserRows(const std::vector<PageRow>& chosen, const TypeCodeOf& typeCode) {
    std::vector<ElementPropertiesData> records;
    for (const PageRow& row : chosen) {
        ElementPropertiesData record;
        record.kind = 3;
        record.name = row[0];
        record.typeCode = typeCode(row[1]);
        record.valueText = row[2];
        records.push_back(record);
    }
    return records;
}

std::vector<PageRow> ParameterRows(const std::vector<ParameterDeclaration>& parameters, int filterColumn,
                                   std::string_view mask) {
    std::vector<PageRow> rows;
    for (const ParameterDeclaration& parameter : parameters) {
        Keep(rows, {parameter.name, parameter.direction, parameter.typeName, parameter.value}, filterColumn, mask);
    }
    return rows;
}

std::vector<ElementPropertiesData> CollectParameterRows(const std::vector<PageRow>& chosen,
                                                        const TypeCodeOf& typeCode) {
    std::vector<ElementPropertiesData> records;
    for (const PageRow& row : chosen) {
        ElementPropertiesData record;
        record.kind = 5;
        record.name = row[0];
        // Any direction text other than this one, letter case aside, counts as not an input.
        record.isInput = SameText(row[1], "Вход") ? 1 : 0;
        record.typeCode = typeCode(row[2]);
        record.valueText = row[3];
        records.push_back(record);
    }
    return records;
}

std::vector<PageRow> ArrayRows(const std::vector<VariableDeclaration>& variables, int filterColumn,
                               std::string_view mask) {
    std::vector<PageRow> rows;
    for (const VariableDeclaration& variable : variables) {
        if (variable.size != 0) {
            // The size travels as text in the third column; CollectArrayElements turns it back
            // into a number.
            Keep(rows, {variable.name, variable.typeName, std::to_string(variable.size)}, filterColumn, mask);
        }
    }
    return rows;
}

std::optional<std::vector<std::string>> IndexRows(const std::vector<VariableDeclaration>& variables,
                                                  std::string_view arrayName, bool indexFilter,
                                                  std::string_view indexMask) {
    // Only the name is compared, and the first match decides. If that entry has size 0, the loop
    // below does not run and the result is an empty list, which differs from none.
    const auto found = std::find_if(variables.begin(), variables.end(),
                                    [&](const VariableDeclaration& v) { return SameText(v.name, arrayName); });
    if (found == variables.end()) {
        return std::nullopt;
    }
    std::vector<std::string> indexes;
    for (std::int32_t i = 1; i <= found->size; ++i) {
        std::string text = std::to_string(i);
        // The mask is matched against the decimal text of the index, not its value.
        if (!indexFilter || VarListIndex::MatchMask(text, indexMask)) {
            indexes.push_back(std::move(text));
        }
    }
    return indexes;
}

std::vector<ElementPropertiesData> CollectArrayElements(const std::vector<PageRow>& chosenArrays,
                                                        const std::vector<std::string>& chosenIndexes,
                                                        const TypeCodeOf& typeCode) {
    std::vector<ElementPropertiesData> records;
    for (const PageRow& array : chosenArrays) {
        const std::int32_t size = std::atoi(array[2].c_str());
        for (const std::string& index : chosenIndexes) {
            // Stopping rather than skipping relies on ascending indexes, the order IndexRows
            // produces. With arrays A of size 3 and B of size 5 and indexes 2 and 4, the records
            // are A 2, B 2 and B 4.
            if (std::atoi(index.c_str()) > size) {
                break;
            }
            ElementPropertiesData record;
            record.kind = 4;
            record.name = array[0];
            record.typeCode = typeCode(array[1]);
            record.arraySize = size;
            record.indexText = index;
            records.push_back(record);
        }
    }
    return records;
}

} // namespace studio
