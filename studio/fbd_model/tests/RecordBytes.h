#pragma once
// Expected record bytes written out field by field, as the stored layouts give them.

#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

namespace studio::testing {

class RecordBytes {
public:
    RecordBytes& Int32(int32_t value) { return Little(static_cast<uint32_t>(value), 4); }
    RecordBytes& Int16(int16_t value) { return Little(static_cast<uint16_t>(value), 2); }
    RecordBytes& Byte(uint8_t value) {
        bytes_.push_back(value);
        return *this;
    }
    RecordBytes& Float(float value) { return Little(std::bit_cast<uint32_t>(value), 4); }
    // Windows-1251 bytes as they stand in the record, padded with zeros to the field's size.
    RecordBytes& Text(std::string_view ansi, std::size_t size) {
        bytes_.insert(bytes_.end(), ansi.begin(), ansi.end());
        bytes_.resize(bytes_.size() + size - ansi.size(), 0);
        return *this;
    }
    RecordBytes& Zeros(std::size_t size) {
        bytes_.resize(bytes_.size() + size, 0);
        return *this;
    }
    // The head of an element's record: its id, level 1, in no container, not commented.
    RecordBytes& TopLevelHead(int32_t id) { return Int32(id).Int32(1).Int32(0).Int32(0).Byte(0); }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    RecordBytes& Little(uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes_.push_back(static_cast<uint8_t>(value >> (8 * i)));
        return *this;
    }

    std::vector<uint8_t> bytes_;
};

} // namespace studio::testing
