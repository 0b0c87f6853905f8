/*
 * Decides what the database page lists, where its searches land and which records its choice
 * gives. DbAttributeRows puts the row of the variable itself first, and DbAttributeRow relies on
 * that when it falls back to row 0. CollectDbRows then combines the chosen number texts with one
 * optional attribute row, reading the number and type letter from the same columns.
 */
#include "studio/element_dialogs/DatabasePageRules.h"

#include "platform/win/AnsiCase.h"

#include <algorithm>
#include <cstdlib>

namespace studio {

namespace {

// The attribute row that stands for the variable itself.
const PageRow WholeVariable = {"", "------", "------"};

// This check must come before the table lookup in DbGroupCode, which subtracts 1 from the code to
// get an index.
bool KnownList(std::int32_t listCode) {
    return listCode >= 1 && listCode <= static_cast<std::int32_t>(debugging::DbGroupCount);
}

} // namespace

std::uint32_t DbGroupCode(std::int32_t listCode) {
    return KnownList(listCode) ? debugging::ServerGroupCodes[static_cast<std::size_t>(listCode - 1)] : 0;
}

std::int32_t DbDefaultTypeCode(std::int32_t listCode) {
    constexpr std::int32_t Real = 1;
    constexpr std::int32_t Logical = 3;
    return listCode == 3 || listCode == 4 ? Logical : Real;
}

std::vector<PageRow> DbAttributeRows(const std::vector<debugging::AttrEntry>& attributes) {
    // The pointers refer to entries of the caller's list, which stays unchanged during the call.
    std::vector<const debugging::AttrEntry*> numbered;
    for (const debugging::AttrEntry& attribute : attributes) {
        if (std::atol(attribute.number.c_str()) != 0) {
            numbered.push_back(&attribute);
        }
    }
    // Sorting goes by value rather than text, so 9 comes before 10.
    std::stable_sort(numbered.begin(), numbered.end(), [](const auto* left, const auto* right) {
        return std::atol(left->number.c_str()) < std::atol(right->number.c_str());
    });
    std::vector<PageRow> rows{WholeVariable};
    for (const debugging::AttrEntry* attribute : numbered) {
        rows.push_back({attribute->number, attribute->name, attribute->typeLetter});
    }
    return rows;
}

int DbAttributeRow(const std::vector<PageRow>& rows, std::int32_t attribute) {
    const std::string key = std::to_string(attribute);
    // The first row has an empty number cell, so attribute 0 matches no row and ends at row 0
    // through the fallback.
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const PageRow& row) { return row[0] == key; });
    return found == rows.end() ? 0 : static_cast<int>(found - rows.begin());
}

std::int32_t FindPrefixRow(std::int32_t count, const std::function<std::string(std::int32_t)>& text,
                           std::string_view typed) {
    const std::string key = win::CharLowerA(typed);
    // Texts are fetched one row at a time and the search stops at the first match. With no rows,
    // even an empty text gives -1.
    for (std::int32_t row = 0; row < count; ++row) {
        if (win::CharLowerA(text(row)).starts_with(key)) {
            return row;
        }
    }
    return -1;
}

std::vector<ElementPropertiesData> CollectDbRows(std::int32_t listCode, const std::vector<std::string>& numberTexts,
                                                 const PageRow* attributeRow, const TypeCodeOf& typeCode) {
    std::vector<ElementPropertiesData> records;
    ElementPropertiesData chosen;
    chosen.group = listCode;
    chosen.kind = 1;
    chosen.attribute = -1;
    chosen.typeCode = DbDefaultTypeCode(listCode);
    for (const std::string& number : numberTexts) {
        if (number.empty()) {
            break;
        }
        // The attribute is looked up once, at the first number, and the shared record carries it
        // to the rest. At this point no record exists, so the early return gives an empty list.
        // For the variable itself the caller passes null, not the first attribute row, whose empty
        // number would read as attribute 0.
        if (attributeRow != nullptr && records.empty()) {
            chosen.attribute = std::atoi((*attributeRow)[0].c_str());
            chosen.typeCode = typeCode((*attributeRow)[2]);
            if (chosen.typeCode == -1) {
                return records;
            }
        }
        chosen.number = std::atoi(number.c_str());
        records.push_back(chosen);
    }
    return records;
}

} // namespace studio
