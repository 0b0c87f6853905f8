#include "fbdformat/FbdTableDefinition.h"

#include "platform/win/LittleEndian.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>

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

// The fields of one table by name, in open addressing over a power-of-two number of slots at most half full: a
// name is found after hashing its few bytes and, nearly always, one comparison. Loading a scheme asks for dozens of
// fields of every row and of the scheme properties, which has hundreds.
class FieldIndex {
public:
    explicit FieldIndex(std::span<const FbdFieldDefinition> fields) {
        std::size_t size = 8;
        while (size < 2 * fields.size())
            size *= 2;
        slots_.assign(size, nullptr);
        for (const FbdFieldDefinition& field : fields) {
            std::size_t slot = Hash(field.name) & (size - 1);
            while (slots_[slot] != nullptr && slots_[slot]->name != field.name)
                slot = (slot + 1) & (size - 1);
            // Of two fields of one name the first is the one found, as a search in their order finds it.
            if (slots_[slot] == nullptr)
                slots_[slot] = &field;
        }
    }

    const FbdFieldDefinition* Find(std::string_view name) const {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t slot = Hash(name) & mask;; slot = (slot + 1) & mask) {
            const FbdFieldDefinition* field = slots_[slot];
            if (field == nullptr || field->name == name)
                return field;
        }
    }

private:
    // The length and the first and last eight bytes: the names differ there, and hashing every byte would cost more
    // than the rare second comparison.
    static std::size_t Hash(std::string_view name) {
        if (name.empty())
            return 0;
        const std::size_t part = std::min<std::size_t>(name.size(), 8);
        uint64_t head = 0;
        uint64_t tail = 0;
        std::memcpy(&head, name.data(), part);
        std::memcpy(&tail, name.data() + name.size() - part, part);
        const uint64_t hash = head * 0x9E3779B97F4A7C15u ^ (tail + name.size()) * 0xC2B2AE3D27D4EB4Fu;
        return static_cast<std::size_t>(hash ^ (hash >> 29));
    }

    std::vector<const FbdFieldDefinition*> slots_;
};

const std::vector<FieldIndex>& FieldIndexes() {
    static const std::vector<FieldIndex> indexes = [] {
        std::vector<FieldIndex> made;
        for (const FbdTableDefinition& table : FbdTableDefinitions())
            made.emplace_back(table.fields);
        return made;
    }();
    return indexes;
}

} // namespace

const FbdFieldDefinition* FbdTableDefinition::FindField(std::string_view name) const {
    const std::span<const FbdTableDefinition> known = FbdTableDefinitions();
    const std::less<const FbdTableDefinition*> before;
    if (!before(this, known.data()) && before(this, known.data() + known.size())) {
        return FieldIndexes()[static_cast<std::size_t>(this - known.data())].Find(name);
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
