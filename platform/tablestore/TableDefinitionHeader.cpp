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

int32_t LoadInt32(std::span<const uint8_t> bytes, std::size_t offset) {
    return static_cast<int32_t>(win::LoadLittleEndian<uint32_t>(bytes.data() + offset));
}

} // namespace

TableDefinitionHeader::TableDefinitionHeader(std::span<const uint8_t> definition) {
    if (definition.size() < FieldsOffset)
        throw FormatError();
    instance_ = LoadInt32(definition, InstanceOffset);
    const int32_t fieldCount = LoadInt32(definition, FieldCountOffset);
    recordSize_ = LoadInt32(definition, RecordSizeOffset);
    if (fieldCount < 0 || recordSize_ <= 0 || recordSize_ > LargestRecord)
        throw FormatError();
    const std::size_t defaultOffset = FieldsOffset + FieldRecordSize * static_cast<std::size_t>(fieldCount) + 4;
    if (definition.size() < defaultOffset + static_cast<std::size_t>(recordSize_))
        throw FormatError();
    for (int32_t i = 0; i < fieldCount; ++i) {
        const std::size_t at = FieldsOffset + FieldRecordSize * static_cast<std::size_t>(i);
        TableFieldDescriptor field;
        field.id = LoadInt32(definition, at);
        const auto name = definition.subspan(at + 4, FieldNameSize);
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

} // namespace tablestore
