/*
 * Holds the constant picker's logic as functions over rows passed in, without any window state.
 * ConstantStartEntry chooses the combo box entry to open on, ConstantRows turns declarations into
 * the rows of an entry, and CollectConstants turns chosen rows into records. They are tied
 * together by the entry order in ConstantGroupEntries, since the start entry is computed as an
 * index into it, and by the column order name, type, value.
 */
#include "studio/element_dialogs/ConstantChoice.h"

#include "platform/win/AnsiCase.h"
#include "studio/dictionaries/VarListIndex.h"
#include "studio/shell/CKeyWordsStore.h"

#include <algorithm>
#include <initializer_list>

namespace studio {

namespace {

bool SameText(std::string_view left, std::string_view right) {
    return win::CompareNoCase(left, right) == 0;
}

bool OneOf(std::string_view text, std::initializer_list<std::string_view> words) {
    return std::any_of(words.begin(), words.end(), [&](std::string_view word) { return SameText(text, word); });
}

// With dataArray empty, rows of both kinds match; otherwise only rows whose flag equals it are
// compared by name.
bool HasName(const std::vector<DictionaryRow>& rows, std::string_view name, std::optional<int> dataArray) {
    return std::any_of(rows.begin(), rows.end(), [&](const DictionaryRow& row) {
        return (!dataArray || row.dataArray == *dataArray) && SameText(row.name, name);
    });
}

// The entry of a type code within a group's four entries, counted from its real entry; none leaves the combo box
// without a choice.
std::optional<int> TypedEntry(int realEntry, std::int32_t typeCode) {
    switch (typeCode) {
    case 1:
    case 6:
        return realEntry;
    case 2:
    case 7:
    case 8:
        return realEntry + 1;
    case 3:
        return realEntry + 2;
    case 4:
        return realEntry + 3;
    default:
        return std::nullopt;
    }
}

// Goes by the declared type word, not a numeric code. An integer word must pass two tests: "Цел8"
// is listed under type 2 only if the keyword store knows it too.
bool OfType(const DictionaryRow& row, std::int32_t type, const CKeyWordsStore& keywords) {
    switch (type) {
    case 1:
        return OneOf(row.typeName, {"Вещ", "Вещ32", "Вещ64"});
    case 2:
        return OneOf(row.typeName, {"Цел", "Цел8", "Цел16", "Цел32"}) && keywords.IsKeyWord(row.typeName) != 0;
    case 3:
        return OneOf(row.typeName, {"Лог"});
    case 4:
        return OneOf(row.typeName, {"Стр"});
    default:
        return false;
    }
}

const char* DataArrayTypeName(std::int32_t type) {
    switch (type) {
    case 1:
        return "Вещ32";
    case 2:
        return "Цел16";
    case 3:
        return "Лог";
    default:
        return "Стр";
    }
}

} // namespace

// The order is fixed by index arithmetic: 0 to 3 are global, 4 to 7 local, each in the order real,
// integer, logical, string, and 8 must stay equal to DataArrayEntry.
const std::array<ConstantGroupEntry, 9>& ConstantGroupEntries() {
    static const std::array<ConstantGroupEntry, 9> entries = {{
        {"Глобальная вещественная", ConstantGroup::Global, 1},
        {"Глобальная целая", ConstantGroup::Global, 2},
        {"Глобальная логическая", ConstantGroup::Global, 3},
        {"Глобальная строковая", ConstantGroup::Global, 4},
        {"Локальная вещественная", ConstantGroup::Local, 1},
        {"Локальная целая", ConstantGroup::Local, 2},
        {"Локальная логическая", ConstantGroup::Local, 3},
        {"Локальная строковая", ConstantGroup::Local, 4},
        {"Массивы данных", ConstantGroup::DataArrays, 2},
    }};
    return entries;
}

std::optional<int> ConstantStartEntry(const ElementDialogPair& current, int rememberedEntry,
                                      const std::vector<DictionaryRow>& projectConstants,
                                      const std::vector<DictionaryRow>& schemeConstants) {
    constexpr int FirstLocal = 4;
    if (current.name.empty() || current.typeCode == 0) {
        return rememberedEntry;
    }
    // The scheme is searched before the project, so a local constant wins over a global one of the
    // same name. Type code 7 then gives 4 + 1 = 5, "Локальная целая"; the same code on a project
    // constant gives 1.
    if (HasName(schemeConstants, current.name, 0)) {
        return TypedEntry(FirstLocal, current.typeCode);
    }
    // A data array leads to its single entry whatever its type code is.
    if (HasName(schemeConstants, current.name, 1)) {
        return DataArrayEntry;
    }
    if (HasName(projectConstants, current.name, std::nullopt)) {
        return TypedEntry(0, current.typeCode);
    }
    // A name found in neither list falls back to the first entry.
    return 0;
}

std::vector<PageRow> ConstantRows(const std::vector<DictionaryRow>& constants, const ConstantGroupEntry& entry,
                                  const CKeyWordsStore& keywords, int filterColumn, std::string_view mask) {
    std::vector<PageRow> rows;
    for (const DictionaryRow& constant : constants) {
        const bool listed =
            entry.group == ConstantGroup::DataArrays ? constant.dataArray == 1 : OfType(constant, entry.type, keywords);
        if (!listed) {
            continue;
        }
        // A data array shows the type name of the entry instead of its declared one: type 2 of the
        // "Массивы данных" entry gives "Цел16".
        PageRow row{constant.name, constant.dataArray == 1 ? DataArrayTypeName(entry.type) : constant.typeName,
                    constant.value};
        // The type column is filtered as it is shown, so that a data array's type passes the mask its row shows.
        if (filterColumn < 1 || filterColumn > 3 ||
            VarListIndex::MatchMask(row[static_cast<std::size_t>(filterColumn - 1)], mask)) {
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

std::vector<ElementDialogName> CollectConstants(const std::vector<PageRow>& chosen, ConstantGroup group,
                                                const TypeCodeOf& typeCode) {
    const bool dataArrays = group == ConstantGroup::DataArrays;
    std::vector<ElementDialogName> records;
    for (const PageRow& row : chosen) {
        // The type code is derived from the type text shown in the row, so a data array gets the
        // code of the displayed type. The group alone decides kind and flag: 4 and 1 for data
        // arrays, 1 and 0 for the others.
        records.push_back({row[0], typeCode(row[1]), dataArrays ? 4 : 1, row[1], dataArrays ? 1 : 0});
    }
    return records;
}

} // namespace studio
