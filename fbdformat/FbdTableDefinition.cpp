#include "fbdformat/FbdTableDefinition.h"

#include "platform/win/LittleEndian.h"

#include <algorithm>
#include <array>
#include <functional>
#include <unordered_map>

namespace fbdformat {

namespace {

// The same in every definition: {0C3F13A4-BD5F-11D1-AE29-00C0F01496A7} in its binary order.
constexpr std::array<uint8_t, 16> DefinitionGuid = {0xA4, 0x13, 0x3F, 0x0C, 0x5F, 0xBD, 0xD1, 0x11,
                                                    0xAE, 0x29, 0x00, 0xC0, 0xF0, 0x14, 0x96, 0xA7};
constexpr std::size_t HeadSize = 202;
constexpr std::size_t FieldRecordSize = 102;
constexpr std::size_t ShortNameSize = 32;
constexpr std::size_t LongNameSize = 64;

void PutInt32(std::vector<uint8_t>& bytes, std::size_t offset, int32_t value) {
    win::StoreLittleEndian<uint32_t>(bytes.data() + offset, static_cast<uint32_t>(value));
}

// The name, cut so that a zero always follows it within the field.
void PutName(std::vector<uint8_t>& bytes, std::size_t offset, std::size_t fieldSize, std::string_view name) {
    std::copy_n(name.begin(), std::min(name.size(), fieldSize - 1),
                bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

using FieldIndex = std::unordered_map<std::string_view, const FbdFieldDefinition*>;

// The fields of each known table by name, made on the first lookup: every element built from a row reads dozens
// of fields of the scheme properties, which has hundreds.
const std::vector<FieldIndex>& FieldIndexes() {
    static const std::vector<FieldIndex> indexes = [] {
        std::vector<FieldIndex> made;
        for (const FbdTableDefinition& table : FbdTableDefinitions()) {
            FieldIndex& index = made.emplace_back();
            for (const FbdFieldDefinition& field : table.fields)
                index.emplace(field.name, &field);
        }
        return made;
    }();
    return indexes;
}

} // namespace

const FbdFieldDefinition* FbdTableDefinition::FindField(std::string_view name) const {
    const std::span<const FbdTableDefinition> known = FbdTableDefinitions();
    const std::less<const FbdTableDefinition*> before;
    if (!before(this, known.data()) && before(this, known.data() + known.size())) {
        const FieldIndex& index = FieldIndexes()[static_cast<std::size_t>(this - known.data())];
        const auto found = index.find(name);
        return found == index.end() ? nullptr : found->second;
    }
    const auto field = std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.name == name; });
    return field == fields.end() ? nullptr : &*field;
}

const FbdTableDefinition* FindTableByType(uint16_t type) {
    for (const FbdTableDefinition& table : FbdTableDefinitions()) {
        if (table.type == type)
            return &table;
    }
    return nullptr;
}

const FbdTableDefinition* FindTableByInstance(int32_t instance) {
    for (const FbdTableDefinition& table : FbdTableDefinitions()) {
        if (table.instance == instance)
            return &table;
    }
    return nullptr;
}

std::vector<uint8_t> MakeTableDefinitionResource(uint16_t type) {
    const FbdTableDefinition* table = FindTableByType(type);
    return table == nullptr ? std::vector<uint8_t>{} : MakeLayoutDefinitionResource(*table);
}

std::vector<uint8_t> MakeLayoutDefinitionResource(const FbdTableDefinition& table) {
    const std::size_t fieldCount = table.fields.size();
    const std::size_t size = HeadSize + FieldRecordSize * fieldCount + 4 + static_cast<std::size_t>(table.recordSize);
    std::vector<uint8_t> bytes(size, 0);
    PutInt32(bytes, 0, 20);
    PutInt32(bytes, 4, 20);
    PutInt32(bytes, 8, static_cast<int32_t>(size - 24));
    PutInt32(bytes, 12, static_cast<int32_t>(size - 4));
    PutInt32(bytes, 16, 4);
    PutInt32(bytes, 20, table.instance);
    PutName(bytes, 24, ShortNameSize, table.definitionName);
    std::copy(DefinitionGuid.begin(), DefinitionGuid.end(), bytes.begin() + 88);
    win::StoreLittleEndian<uint16_t>(bytes.data() + 104, 1);
    bytes[106] = 1;
    PutInt32(bytes, 107, table.instance);
    PutName(bytes, 111, LongNameSize, table.definitionName);
    PutInt32(bytes, 175, static_cast<int32_t>(fieldCount));
    PutInt32(bytes, 183, table.recordSize);
    for (std::size_t i = 0; i < fieldCount; ++i) {
        const FbdFieldDefinition& field = table.fields[i];
        const std::size_t at = HeadSize + FieldRecordSize * i;
        PutInt32(bytes, at, field.id);
        PutName(bytes, at + 4, LongNameSize, field.name);
        PutInt32(bytes, at + 68, static_cast<int32_t>(field.type));
        PutInt32(bytes, at + 72, field.size);
        PutInt32(bytes, at + 98, field.offset);
    }
    return bytes;
}

} // namespace fbdformat
