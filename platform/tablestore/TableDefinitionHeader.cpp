/*
 * Reads and writes the binary layout of a table definition: a fixed head of 202 bytes, one
 * 102-byte record per field, 4 more bytes and the default record. The constructor checks the sizes
 * before it reads the parts that depend on them, and throws FormatError on a mismatch.
 * EncodeTableDefinition lays out the same offsets in the other direction, so a change to one side
 * needs the same change in the other.
 */
#include "platform/tablestore/TableDefinitionHeader.h"

#include "platform/win/LittleEndian.h"

#include <algorithm>

namespace tablestore {

namespace {

constexpr std::size_t InstanceOffset = 20;
constexpr std::size_t FieldCountOffset = 175;
constexpr std::size_t RecordSizeOffset = 183;
constexpr std::size_t FieldsOffset = 202;
constexpr std::size_t FieldRecordSize = 102;
constexpr std::size_t FieldNameSize = 64;
// A record larger than this is no record of ours: it guards the allocations below against damaged sizes.
constexpr int32_t LargestRecord = 1 << 20;

// Does no bounds check of its own: the caller must have made sure that four bytes lie at the
// offset.
int32_t LoadInt32(std::span<const uint8_t> bytes, std::size_t offset) {
    return static_cast<int32_t>(win::LoadLittleEndian<uint32_t>(bytes.data() + offset));
}

} // namespace

TableDefinitionHeader::TableDefinitionHeader(std::span<const uint8_t> definition) {
    // The fixed head covers the three numbers read next; the last of them ends at byte 187.
    if (definition.size() < FieldsOffset)
        throw FormatError();
    instance_ = LoadInt32(definition, InstanceOffset);
    const int32_t fieldCount = LoadInt32(definition, FieldCountOffset);
    recordSize_ = LoadInt32(definition, RecordSizeOffset);
    if (fieldCount < 0 || recordSize_ <= 0 || recordSize_ > LargestRecord)
        throw FormatError();
    // With 2 fields the default record starts at 202 + 204 + 4 = 410, and a record size of 12 then
    // needs 422 bytes. This check also covers the reads in the loop below.
    const std::size_t defaultOffset = FieldsOffset + FieldRecordSize * static_cast<std::size_t>(fieldCount) + 4;
    if (definition.size() < defaultOffset + static_cast<std::size_t>(recordSize_))
        throw FormatError();
    for (int32_t i = 0; i < fieldCount; ++i) {
        const std::size_t at = FieldsOffset + FieldRecordSize * static_cast<std::size_t>(i);
        TableFieldDescriptor field;
        field.id = LoadInt32(definition, at);
        const auto name = definition.subspan(at + 4, FieldNameSize);
        // A name that fills all 64 bytes has no zero; the search then ends at the field's end and
        // takes the whole.
        field.name.assign(name.begin(), std::find(name.begin(), name.end(), 0));
        field.typeCode = LoadInt32(definition, at + 68);
        field.size = LoadInt32(definition, at + 72);
        field.offset = LoadInt32(definition, at + 98);
        // Summed in 64 bits: a 32-bit sum wraps for offsets near its top and would let a field lie far outside.
        if (field.size < 0 || field.offset < 0 ||
            static_cast<int64_t>(field.offset) + static_cast<int64_t>(field.size) > recordSize_)
            throw FormatError();
        fields_.push_back(std::move(field));
    }
    const auto record = definition.subspan(defaultOffset, static_cast<std::size_t>(recordSize_));
    defaultRecord_.assign(record.begin(), record.end());
}

std::vector<uint8_t> EncodeTableDefinition(int32_t instance, const std::vector<TableFieldDescriptor>& fields) {
    int32_t recordSize = 0;
    for (const TableFieldDescriptor& field : fields)
        recordSize += field.size;
    // The vector starts zeroed, which supplies the default record, the name padding and the bytes
    // not set below.
    std::vector<uint8_t> bytes(FieldsOffset + FieldRecordSize * fields.size() + 4 +
                               static_cast<std::size_t>(recordSize));
    win::StoreLittleEndian<uint32_t>(bytes.data() + InstanceOffset, static_cast<uint32_t>(instance));
    win::StoreLittleEndian<uint32_t>(bytes.data() + FieldCountOffset, static_cast<uint32_t>(fields.size()));
    win::StoreLittleEndian<uint32_t>(bytes.data() + RecordSizeOffset, static_cast<uint32_t>(recordSize));
    int32_t offset = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const TableFieldDescriptor& field = fields[i];
        uint8_t* at = bytes.data() + FieldsOffset + FieldRecordSize * i;
        win::StoreLittleEndian<uint32_t>(at, static_cast<uint32_t>(field.id));
        // At most 63 bytes are copied, so a zero still ends the name.
        std::copy_n(field.name.begin(), std::min(field.name.size(), FieldNameSize - 1), at + 4);
        win::StoreLittleEndian<uint32_t>(at + 68, static_cast<uint32_t>(field.typeCode));
        win::StoreLittleEndian<uint32_t>(at + 72, static_cast<uint32_t>(field.size));
        win::StoreLittleEndian<uint32_t>(at + 98, static_cast<uint32_t>(offset));
        // Field sizes 4, 20 and 2 give the offsets 0, 4 and 24 and a record size of 26.
        offset += field.size;
    }
    return bytes;
}

} // namespace tablestore
