/*
 * Reads and writes typed values inside one row's byte buffer, using a table definition for each
 * field's offset, size and type. The accessors first resolve their argument through a Field
 * overload, which separates text from number fields, then hand the definition to a method such as
 * IntOf or PutText that works on the bytes; the numeric ones also check the exact type. The record
 * keeps only a pointer to its definition, which must outlive it.
 */
#include "fbdformat/FbdRecord.h"

#include "platform/win/CodePage.h"
#include "platform/win/LittleEndian.h"

#include <algorithm>
#include <bit>
#include <functional>

namespace fbdformat {

FbdRecord::FbdRecord(const FbdTableDefinition& table)
    : table_(&table), bytes_(static_cast<std::size_t>(table.recordSize), 0) {}

FbdRecord::FbdRecord(const FbdTableDefinition& table, std::span<const uint8_t> bytes) : FbdRecord(table) {
    std::copy_n(bytes.begin(), std::min(bytes.size(), bytes_.size()), bytes_.begin());
}

const FbdFieldDefinition& FbdRecord::Field(std::string_view name, bool text) const {
    const FbdFieldDefinition* field = table_->FindField(name);
    if (field == nullptr || (field->type == FbdFieldType::Text) != text)
        throw FieldError(name);
    return *field;
}

const FbdFieldDefinition& FbdRecord::Field(const FbdFieldKey& key, bool text) const {
    const FbdFieldDefinition* field = key.In(*table_);
    if (field == nullptr || (field->type == FbdFieldType::Text) != text)
        throw FieldError(key.Name());
    return *field;
}

// A field inside this table's own array is used directly; any other goes through the lookup by
// name, because its offset may not hold here.
const FbdFieldDefinition& FbdRecord::Field(const FbdFieldDefinition& field, bool text) const {
    const std::span<const FbdFieldDefinition> own = table_->fields;
    // std::less orders pointers into unrelated arrays, where a plain < gives no specified result.
    const std::less<const FbdFieldDefinition*> before;
    const bool ownField = !before(&field, own.data()) && before(&field, own.data() + own.size());
    if (!ownField)
        return Field(field.name, text);
    if ((field.type == FbdFieldType::Text) != text)
        throw FieldError(field.name);
    return field;
}

const FbdFieldDefinition& FbdRecord::FieldNamed(std::string_view name) const {
    const FbdFieldDefinition* field = table_->FindField(name);
    if (field == nullptr)
        throw FieldError(name);
    return *field;
}

// Int16 is sign-extended and the one-byte types are not: bytes FF FF read as -1, a byte FF as 255.
int32_t FbdRecord::IntOf(const FbdFieldDefinition& field) const {
    const uint8_t* at = bytes_.data() + field.offset;
    switch (field.type) {
    case FbdFieldType::Int16:
        return static_cast<int16_t>(win::LoadLittleEndian<uint16_t>(at));
    case FbdFieldType::Int32:
        return static_cast<int32_t>(win::LoadLittleEndian<uint32_t>(at));
    case FbdFieldType::Byte:
    case FbdFieldType::Bool8:
        return *at;
    default:
        throw FieldError(field.name);
    }
}

float FbdRecord::FloatOf(const FbdFieldDefinition& field) const {
    if (field.type != FbdFieldType::Float32)
        throw FieldError(field.name);
    return std::bit_cast<float>(win::LoadLittleEndian<uint32_t>(bytes_.data() + field.offset));
}

std::string FbdRecord::TextOf(const FbdFieldDefinition& field) const {
    const auto begin = bytes_.begin() + field.offset;
    const auto end = std::find(begin, begin + field.size, 0);
    return win::AnsiToUtf8(std::string(begin, end));
}

int32_t FbdRecord::RecordId() const {
    // Every table's record begins with its id.
    return !table_->fields.empty() && table_->fields.front().name == FbdField::RecordID ? IntOf(table_->fields.front())
                                                                                        : GetInt(FbdField::RecordID);
}

// Casting through an unsigned type keeps the low bytes: 70000 in an Int16 field is stored as 4464.
void FbdRecord::PutInt(const FbdFieldDefinition& field, int32_t value) {
    uint8_t* at = bytes_.data() + field.offset;
    switch (field.type) {
    case FbdFieldType::Int16:
        win::StoreLittleEndian<uint16_t>(at, static_cast<uint16_t>(value));
        break;
    case FbdFieldType::Int32:
        win::StoreLittleEndian<uint32_t>(at, static_cast<uint32_t>(value));
        break;
    case FbdFieldType::Byte:
        *at = static_cast<uint8_t>(value);
        break;
    case FbdFieldType::Bool8:
        *at = value != 0 ? 1 : 0;
        break;
    default:
        throw FieldError(field.name);
    }
}

void FbdRecord::PutFloat(const FbdFieldDefinition& field, float value) {
    if (field.type != FbdFieldType::Float32)
        throw FieldError(field.name);
    win::StoreLittleEndian<uint32_t>(bytes_.data() + field.offset, std::bit_cast<uint32_t>(value));
}

void FbdRecord::PutText(const FbdFieldDefinition& field, std::string_view utf8) {
    // Converted before cutting, because the field's size counts stored bytes: a Cyrillic letter
    // takes two bytes in UTF-8 and one here.
    const std::string ansi = win::Utf8ToAnsi(utf8);
    const auto begin = bytes_.begin() + field.offset;
    // Clearing the whole field removes the tail of a longer earlier text and supplies the ending
    // zero.
    std::fill(begin, begin + field.size, 0);
    std::copy_n(ansi.begin(), std::min(ansi.size(), static_cast<std::size_t>(field.size - 1)), begin);
}

FbdRecord FbdRecord::ConvertedTo(const FbdTableDefinition& layout) const {
    FbdRecord converted(layout);
    for (const FbdFieldDefinition& to : layout.fields) {
        const FbdFieldDefinition* from = table_->FindField(to.name);
        // A field whose type differs is skipped too and stays zero, since its bytes would be
        // misread under the new type.
        if (from == nullptr || from->type != to.type)
            continue;
        const auto source = bytes_.begin() + from->offset;
        auto length = static_cast<std::size_t>(std::min(from->size, to.size));
        // Bytes are copied without code page conversion. A 20-byte text going into a 16-byte field
        // copies 15, and the zeroed target supplies the terminator.
        if (to.type == FbdFieldType::Text)
            length = std::min(static_cast<std::size_t>(std::find(source, source + from->size, 0) - source),
                              static_cast<std::size_t>(to.size - 1));
        std::copy_n(source, length, converted.bytes_.begin() + to.offset);
    }
    return converted;
}

} // namespace fbdformat
