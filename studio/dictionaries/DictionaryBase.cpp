/*
 * Presents one store table as a dictionary with typed columns, turning values to and from the raw
 * bytes of its fields. The constructor matches the table against the expected columns, and later
 * calls check row and column before they reach the store. Row ids are cached and must be read
 * again after each insert, delete or undo. Edits that succeed set the owner's modified flag, while
 * a commit or an undone step also tells the owner that the dictionary changed.
 */
#include "studio/dictionaries/DictionaryBase.h"

#include "platform/win/CodePage.h"
#include "platform/win/LittleEndian.h"

#include <algorithm>

namespace studio {

namespace {

// The type is cast from the table's own code and may be no enumerator at all; such a field falls
// through the switch and is refused.
bool FitsField(const tablestore::TableFieldDescriptor& field, DictionaryValueType type) {
    switch (type) {
    case DictionaryValueType::Integer:
        return field.size == 4;
    case DictionaryValueType::String:
        return field.size > 1;
    }
    return false;
}

// The field's bytes of the value, or nothing when the field cannot hold it whole: a text keeps one byte for
// its terminating zero, and one that code page 1251 cannot spell would come back as another text.
std::optional<std::vector<std::uint8_t>> FieldBytes(const tablestore::TableFieldDescriptor& field,
                                                    const DictionaryValue& value) {
    // Starting from zeros gives a text its terminator and clears the rest of the field.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(field.size), 0);
    if (field.typeCode == static_cast<std::int32_t>(DictionaryValueType::Integer)) {
        const auto* number = std::get_if<std::int32_t>(&value);
        if (number == nullptr)
            return std::nullopt;
        win::StoreLittleEndian<std::uint32_t>(bytes.data(), static_cast<std::uint32_t>(*number));
        return bytes;
    }
    const auto* text = std::get_if<std::string>(&value);
    if (text == nullptr || text->find('\0') != std::string::npos)
        return std::nullopt;
    const std::string ansi = win::Utf8ToAnsi(*text);
    // At least one byte must stay free: a field of 64 bytes takes a text of at most 63. The length
    // is counted after conversion, since a Cyrillic letter takes two bytes in UTF-8 but one in
    // code page 1251.
    if (ansi.size() >= bytes.size() || win::AnsiToUtf8(ansi) != *text)
        return std::nullopt;
    std::copy(ansi.begin(), ansi.end(), bytes.begin());
    return bytes;
}

DictionaryValue FieldValue(const tablestore::TableFieldDescriptor& field, const std::vector<std::uint8_t>& bytes) {
    if (field.typeCode == static_cast<std::int32_t>(DictionaryValueType::Integer))
        return static_cast<std::int32_t>(win::LoadLittleEndian<std::uint32_t>(bytes.data()));
    // The text ends at the first zero, or at the end of the field when there is none.
    return win::AnsiToUtf8(std::string(bytes.begin(), std::find(bytes.begin(), bytes.end(), 0)));
}

} // namespace

DictionaryBase::DictionaryBase(std::span<const DictionaryColumnSpec> columns, DictionaryTableHandles handles,
                               IDictionaryOwner& owner)
    : table_(handles.table), undo_(handles.undo), owner_(&owner) {
    if (table_ == nullptr)
        throw TableMismatch();
    const std::vector<tablestore::TableFieldDescriptor>& fields = table_->GetFieldIds();
    // The first field is the record id.
    if (fields.size() != columns.size() + 1)
        throw TableMismatch();
    // With the record id dropped, fields_[i] and columns_[i] describe the same column, and
    // CheckField relies on this.
    fields_.assign(fields.begin() + 1, fields.end());
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const tablestore::TableFieldDescriptor& field = fields_[i];
        const auto type = static_cast<DictionaryValueType>(field.typeCode);
        // Names must agree in order as well as in content. The value type and width are taken from
        // the table, not from the column description.
        if (field.name != columns[i].field.Text() || !FitsField(field, type))
            throw TableMismatch();
        columns_.emplace_back(std::string(columns[i].caption), type, field.size, columns[i].kind);
    }
    RefreshRowIds();
}

std::int32_t DictionaryBase::InsertRow() {
    const std::int32_t id = table_->InsertRow();
    // Valid record ids are positive; anything else means that the store added no row.
    if (id <= 0)
        throw CanNotInsertRow();
    RefreshRowIds();
    return id;
}

bool DictionaryBase::DeleteRow(std::int32_t id) {
    CheckRow(id);
    if (!table_->DeleteRow(id))
        return false;
    RefreshRowIds();
    return true;
}

// An unknown row or column throws, while a value the store does not deliver gives false and leaves
// the output untouched.
bool DictionaryBase::GetValue(std::int32_t id, std::uint32_t column, DictionaryValue& value) const {
    const tablestore::TableFieldDescriptor& field = CheckField(id, column);
    const std::optional<std::vector<std::uint8_t>> bytes = table_->GetValue(id, field.id);
    if (!bytes)
        return false;
    value = FieldValue(field, *bytes);
    return true;
}

bool DictionaryBase::SetValue(std::int32_t id, std::uint32_t column, const DictionaryValue& value) {
    const tablestore::TableFieldDescriptor& field = CheckField(id, column);
    const std::optional<std::vector<std::uint8_t>> bytes = FieldBytes(field, value);
    if (!bytes || !table_->SetValue(id, field.id, *bytes))
        return false;
    // Reached only once the store has taken the value, so a refused edit does not mark the owner
    // as modified.
    owner_->SetModifiedFlag(true);
    return true;
}

bool DictionaryBase::CommitStep(const std::string& caption) {
    if (undo_ == nullptr)
        return false;
    undo_->CommitStep(caption);
    // The owner is told last, because it may replace this object; no member may be used after this
    // call.
    owner_->DictionaryChanged();
    return true;
}

bool DictionaryBase::Undo() {
    const bool undone = undo_ != nullptr && undo_->Undo(1);
    // An undo can bring rows back or take them away, so the ids are read again before the owner
    // hears of it.
    RefreshRowIds();
    if (undone) {
        // Telling the owner may replace this object.
        IDictionaryOwner& owner = *owner_;
        owner.SetModifiedFlag(true);
        owner.DictionaryChanged();
    }
    return true;
}

bool DictionaryBase::CanUndo() const {
    return undo_ != nullptr && undo_->CanUndo();
}

void DictionaryBase::RefreshRowIds() {
    rowIds_ = table_->GetRowIds();
}

void DictionaryBase::CheckRow(std::int32_t id) const {
    // The store lists its ids in ascending order, and an inserted row gets an id above every other.
    if (!std::binary_search(rowIds_.begin(), rowIds_.end(), id))
        throw InvalidRowID(id);
}

// The row is checked first, so a call with both arguments wrong throws InvalidRowID. The reference
// points into fields_ and lives as long as this object.
const tablestore::TableFieldDescriptor& DictionaryBase::CheckField(std::int32_t id, std::uint32_t column) const {
    CheckRow(id);
    if (column >= columns_.size())
        throw InvalidColumnID(column);
    return fields_[column];
}

} // namespace studio
