/*
 * Translates grid coordinates into record ids and dictionary columns, so checks can work on a
 * dictionary as if it were shown in a grid. Row 0 and column 0 are the grid's header and
 * numbering, so data starts at 1. Reads outside the data give an empty text or a zero id, and
 * writes there do nothing.
 */
#include "studio/dictionaries/DictionaryRows.h"

#include <cstdlib>

namespace studio {

namespace {

constexpr DictionaryColumnKind GridOrder[] = {DictionaryColumnKind::Name, DictionaryColumnKind::Type,
                                              DictionaryColumnKind::Value, DictionaryColumnKind::SizeOrNumber,
                                              DictionaryColumnKind::Comment};

// The parameters' contact number shares its kind with the array size; the grid shows only the size.
constexpr const char* NumberCaption = "Номер";

} // namespace

// Columns are gathered in grid order, whatever their order in the dictionary. For parameters,
// whose columns are number, name, type, value and comment, columns_ becomes 1, 2, 3, 4.
DictionaryRows::DictionaryRows(IDictionaryInt& dictionary) : dictionary_(dictionary) {
    const std::vector<DictionaryColumn>& columns = dictionary.GetColumns();
    for (DictionaryColumnKind kind : GridOrder) {
        for (std::uint32_t i = 0; i < columns.size(); ++i) {
            if (columns[i].GetKind() == kind && columns[i].GetCaption() != NumberCaption)
                columns_.push_back(i);
        }
    }
}

int DictionaryRows::GetRowCount() const {
    // The header row is counted too, so an empty dictionary has one row.
    return static_cast<int>(dictionary_.GetRowIds().size()) + 1;
}

std::string DictionaryRows::GetItemText(int row, int column) const {
    const std::optional<std::uint32_t> field = ColumnOf(column);
    const std::int32_t id = GetItemData(row);
    DictionaryValue value;
    if (!field || id == 0 || !dictionary_.GetValue(id, *field, value))
        return std::string();
    if (const auto* number = std::get_if<std::int32_t>(&value))
        return std::to_string(*number);
    return std::get<std::string>(value);
}

std::int32_t DictionaryRows::GetItemData(int row) const {
    const std::vector<std::int32_t>& ids = dictionary_.GetRowIds();
    // Row 1 is ids[0]. Zero can stand for "no record" because inserted records have positive ids.
    return row < 1 || row > static_cast<int>(ids.size()) ? 0 : ids[static_cast<std::size_t>(row - 1)];
}

void DictionaryRows::SetItemText(int row, int column, const std::string& text) {
    const std::optional<std::uint32_t> field = ColumnOf(column);
    const std::int32_t id = GetItemData(row);
    if (!field || id == 0)
        return;
    // The dictionary refuses a value of the other kind, so the text is converted first for an
    // integer column; text without a leading number is stored as 0.
    if (dictionary_.GetColumns()[*field].GetValueType() == DictionaryValueType::Integer)
        dictionary_.SetValue(id, *field, static_cast<std::int32_t>(std::atoi(text.c_str())));
    else
        dictionary_.SetValue(id, *field, text);
}

std::optional<std::uint32_t> DictionaryRows::ColumnOf(int column) const {
    if (column < 1 || column > static_cast<int>(columns_.size()))
        return std::nullopt;
    return columns_[static_cast<std::size_t>(column - 1)];
}

} // namespace studio
