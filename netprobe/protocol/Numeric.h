#pragma once
// Number items of 1, 2 or 4 bytes: Numeric holds its own value, NumericRef stands for a caller's variable.

#include "netprobe/protocol/Data.h"
#include "netprobe/protocol/WireForm.h"

#include <cstdint>

namespace netprotocol {

template <class T> class Numeric : public Data {
    static_assert(std::is_same_v<T, std::uint8_t> || std::is_same_v<T, std::uint16_t> ||
                  std::is_same_v<T, std::uint32_t>);

public:
    explicit Numeric(T value = 0) : value_(value) {}

    bool Read(DataStream& stream) override { return ReadNumber(stream, value_); }
    bool Write(DataStream& stream) const override { return WriteNumber(stream, value_); }
    std::size_t Size() const override { return sizeof(T); }
    void AddToCrc(Crc16& crc) const override { AddNumberToCrc(crc, value_); }

    T Value() const { return value_; }

private:
    T value_;
};

template <class T> class NumericRef : public Data {
    static_assert(std::is_same_v<T, std::uint8_t> || std::is_same_v<T, std::uint16_t> ||
                  std::is_same_v<T, std::uint32_t>);

public:
    explicit NumericRef(T& value) : value_(value) {}

    bool Read(DataStream& stream) override { return ReadNumber(stream, value_); }
    bool Write(DataStream& stream) const override { return WriteNumber(stream, value_); }
    std::size_t Size() const override { return sizeof(T); }
    void AddToCrc(Crc16& crc) const override { AddNumberToCrc(crc, value_); }

private:
    T& value_;
};

} // namespace netprotocol
