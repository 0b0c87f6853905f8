#pragma once
// One row of a scheme table, read and written field by field in the record's packed little-endian layout.
// Texts are UTF-8 here and Windows-1251 in the record; a text never reads past its field, and is cut to one
// byte less than its field when written, so that a zero always ends it.

#include "fbdformat/FbdTableDefinition.h"

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fbdformat {

// A field of one table named once and found once: a record of that table reads it without a lookup by name, a
// record of another layout looks the name up. For the rows read by the thousand when a scheme is loaded.
class FbdFieldKey {
public:
    FbdFieldKey(const FbdTableDefinition& table, FbdFieldName name)
        : table_(&table), name_(name), field_(table.FindField(name)) {}

    FbdFieldName Name() const { return name_; }
    // Null when the table has no field of that name.
    const FbdFieldDefinition* In(const FbdTableDefinition& table) const {
        return &table == table_ ? field_ : table.FindField(name_);
    }

private:
    const FbdTableDefinition* table_;
    FbdFieldName name_;
    const FbdFieldDefinition* field_;
};

class FbdRecord {
public:
    // A field name that the table does not have, or a field used as a type it is not: a fault of the caller.
    class FieldError : public std::logic_error {
    public:
        explicit FieldError(std::string_view name) : std::logic_error("no such field: " + std::string(name)) {}
    };

    // The default record: all zero.
    explicit FbdRecord(const FbdTableDefinition& table);
    // The record of stored bytes; bytes beyond the record are ignored, missing ones read as zero.
    FbdRecord(const FbdTableDefinition& table, std::span<const uint8_t> bytes);

    const FbdTableDefinition& Table() const { return *table_; }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

    // Any whole-number field (i16, i32, u8, bool8), widened.
    int32_t GetInt(FbdFieldName field) const { return IntOf(Field(field, false)); }
    bool GetBool(FbdFieldName field) const { return GetInt(field) != 0; }
    float GetFloat(FbdFieldName field) const { return FloatOf(Field(field, false)); }
    std::string GetText(FbdFieldName field) const { return TextOf(Field(field, true)); }
    int32_t GetInt(const FbdFieldKey& field) const { return IntOf(Field(field, false)); }
    bool GetBool(const FbdFieldKey& field) const { return GetInt(field) != 0; }
    float GetFloat(const FbdFieldKey& field) const { return FloatOf(Field(field, false)); }
    std::string GetText(const FbdFieldKey& field) const { return TextOf(Field(field, true)); }

    // A value wider than its field keeps its low bytes; a bool8 field holds 0 or 1.
    void SetInt(FbdFieldName field, int32_t value) { PutInt(Field(field, false), value); }
    void SetBool(FbdFieldName field, bool value) { SetInt(field, value ? 1 : 0); }
    void SetFloat(FbdFieldName field, float value) { PutFloat(Field(field, false), value); }
    void SetText(FbdFieldName field, std::string_view utf8) { PutText(Field(field, true), utf8); }

    // The same through a field of this record's table, for a name made at run time and looked up with the table's
    // FindField, or for every field of the table in turn. A field of another layout is looked up by its name here.
    int32_t GetInt(const FbdFieldDefinition& field) const { return IntOf(Field(field, false)); }
    float GetFloat(const FbdFieldDefinition& field) const { return FloatOf(Field(field, false)); }
    std::string GetText(const FbdFieldDefinition& field) const { return TextOf(Field(field, true)); }
    void SetInt(const FbdFieldDefinition& field, int32_t value) { PutInt(Field(field, false), value); }
    void SetFloat(const FbdFieldDefinition& field, float value) { PutFloat(Field(field, false), value); }
    void SetText(const FbdFieldDefinition& field, std::string_view utf8) { PutText(Field(field, true), utf8); }
    // The field of a name made at run time; FieldError when this record's table has none.
    const FbdFieldDefinition& FieldNamed(std::string_view name) const;

    int32_t RecordId() const;

    // The record in another layout of its table: each field of that layout takes the bytes of the field of the same
    // name here, a text only up to its terminating zero and never more than the new field holds with its own zero;
    // a field this record lacks stays zero.
    FbdRecord ConvertedTo(const FbdTableDefinition& layout) const;

private:
    const FbdFieldDefinition& Field(std::string_view name, bool text) const;
    const FbdFieldDefinition& Field(const FbdFieldKey& key, bool text) const;
    const FbdFieldDefinition& Field(const FbdFieldDefinition& field, bool text) const;
    int32_t IntOf(const FbdFieldDefinition& field) const;
    float FloatOf(const FbdFieldDefinition& field) const;
    std::string TextOf(const FbdFieldDefinition& field) const;
    void PutInt(const FbdFieldDefinition& field, int32_t value);
    void PutFloat(const FbdFieldDefinition& field, float value);
    void PutText(const FbdFieldDefinition& field, std::string_view utf8);

    const FbdTableDefinition* table_;
    std::vector<uint8_t> bytes_;
};

} // namespace fbdformat
