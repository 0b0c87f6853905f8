/*
 * Supplies the choices of the data-array picker and turns the accepted ones into records.
 * DataArrayStartEntry answers with a position in the DataArrayKindEntries table, so the two must
 * change together. AttributeRows, PreselectAttributeRow and CollectAttributeRows share one row
 * layout, number, name and type letter, with WholeVariableRow marking the variable itself.
 * Intermediate types and arrays have collectors of their own, which set the record's kind to 2 and
 * 4.
 */
#include "studio/element_dialogs/DataArrayVariableChoice.h"

#include "platform/win/AnsiCase.h"

#include <algorithm>
#include <cstdlib>

namespace studio {

namespace {

bool HasArray(const std::vector<VariableDeclaration>& variables, std::string_view name) {
    return std::any_of(variables.begin(), variables.end(), [&](const VariableDeclaration& v) {
        // The size test keeps a plain variable of the same name from passing as an array; letter
        // case does not matter.
        return v.size != 0 && win::CompareNoCase(v.name, name) == 0;
    });
}

} // namespace

const std::array<DataArrayPickerEntry, 10>& DataArrayKindEntries() {
    static const std::array<DataArrayPickerEntry, 10> entries = {{
        {"Входная аналоговая", 0, DataArrayPage::Db},
        {"Аналоговая выходная", 1, DataArrayPage::Db},
        {"Входная дискретная", 2, DataArrayPage::Db},
        {"Дискретная выходная", 3, DataArrayPage::Db},
        {"Ручного ввода", 6, DataArrayPage::Db},
        {"Промежуточная логическая", 7, DataArrayPage::Temporary},
        {"Промежуточная вещественная", 4, DataArrayPage::Temporary},
        {"Промежуточная целая", 5, DataArrayPage::Temporary},
        {"Массивы глобальных переменных", 9, DataArrayPage::Array},
        {"Массивы локальных переменных", 11, DataArrayPage::Array},
    }};
    return entries;
}

std::optional<int> DataArrayStartEntry(const VariableItem& current, int rememberedEntry,
                                       const std::vector<VariableDeclaration>& projectVariables,
                                       const std::vector<VariableDeclaration>& schemeVariables) {
    // Positions in the DataArrayKindEntries table, counted from 0.
    constexpr int GlobalArrays = 8;
    constexpr int LocalArrays = 9;
    switch (current.kind) {
    case 0:
        return rememberedEntry;
    case 1:
        // The first five entries follow the group order, so group 3 gives entry 2; a group outside
        // 1 to 5 gives no entry.
        return current.group >= 1 && current.group <= 5 ? std::optional<int>(current.group - 1) : std::nullopt;
    case 2:
        // The list shows logical, real, integer, while the groups run real 6, integer 7, logical
        // 8, so no single offset would do.
        switch (current.group) {
        case 6:
            return 6;
        case 7:
            return 7;
        case 8:
            return 5;
        default:
            return std::nullopt;
        }
    case 4:
        // The scheme is searched first, so a local array hides a project array of the same name. A
        // name found in neither also starts on the local entry.
        if (HasArray(schemeVariables, current.name)) {
            return LocalArrays;
        }
        return HasArray(projectVariables, current.name) ? GlobalArrays : LocalArrays;
    default:
        return std::nullopt;
    }
}

std::vector<PageRow> AttributeRows(const std::vector<debugging::AttrEntry>& attributes) {
    std::vector<PageRow> rows{{WholeVariableRow, WholeVariableRow, WholeVariableRow}};
    for (std::size_t i = 1; i < attributes.size(); ++i) {
        const debugging::AttrEntry& attribute = attributes[i];
        // Text that does not start with a number reads as 0, so such attributes are left out along
        // with number 0.
        if (std::atoi(attribute.number.c_str()) != 0) {
            rows.push_back({attribute.number, attribute.name, attribute.typeLetter});
        }
    }
    return rows;
}

int PreselectAttributeRow(const std::vector<PageRow>& rows, std::int32_t attribute) {
    if (attribute == 0) {
        return 0;
    }
    const std::string text = std::to_string(attribute);
    // The comparison is between texts, so a row is found when its number is written in plain
    // decimal, without leading zeros.
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const PageRow& row) { return row[0] == text; });
    return found == rows.end() ? 0 : static_cast<int>(found - rows.begin());
}

std::vector<ConstantPropertiesData> CollectAttributeRows(std::int32_t listCode, const std::vector<PageRow>& chosen,
                                                         const TypeCodeOf& typeCode) {
    std::vector<ConstantPropertiesData> records;
    for (const PageRow& row : chosen) {
        ConstantPropertiesData record;
        record.kind = 1;
        record.group = listCode;
        if (row[0] == WholeVariableRow) {
            record.attribute = -1;
            // Discrete tables hold logical values, the others real ones.
            record.typeCode = listCode == 3 || listCode == 4 ? 3 : 1;
        } else {
            record.attribute = std::atoi(row[0].c_str());
            record.typeCode = typeCode(row[2]);
        }
        // The type lookup answers -1 for a letter it does not know. Such rows are dropped
        // silently, so the result can be shorter than the choice.
        if (record.typeCode != -1) {
            records.push_back(record);
        }
    }
    return records;
}

ConstantPropertiesData IntermediateRecord(std::int32_t listCode) {
    ConstantPropertiesData record;
    // The list code is both the offset of the group and the type code: 3 gives group 8 with type
    // 3.
    record.group = 5 + listCode;
    record.typeCode = listCode;
    record.attribute = -1;
    record.kind = 2;
    return record;
}

std::vector<ConstantPropertiesData> CollectArrayRows(const std::vector<PageRow>& chosen, const TypeCodeOf& typeCode) {
    std::vector<ConstantPropertiesData> records;
    for (const PageRow& row : chosen) {
        // Group and attribute keep their defaults, 0 and -1; an array is identified by its name.
        ConstantPropertiesData record;
        record.kind = 4;
        record.name = row[0];
        record.typeCode = typeCode(row[1]);
        records.push_back(record);
    }
    return records;
}

} // namespace studio
