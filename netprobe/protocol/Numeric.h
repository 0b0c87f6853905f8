#pragma once
// Number items of 1, 2 or 4 bytes: Numeric holds its own value, NumericRef stands for a caller's variable. Both are
// one item whose value is either kept or referred to.

#include "netprobe/protocol/Data.h"
#include "netprobe/protocol/WireForm.h"

#include <cstdint>
#include <type_traits>

namespace netprotocol {

// Stored is the number type itself or a reference to a variable of it.
template <class Stored> class NumberItem : public Data {
    using T = std::remove_reference_t<Stored>;
    static_assert(std::is_same_v<T, std::uint8_t> || std::is_same_v<T, std::uint16_t> ||
                  std::is_same_v<T, std::uint32_t>);

public:
    explicit NumberItem(Stored value) : value_(value) {}
    NumberItem() requires(!std::is_reference_v<Stored>) : value_(0) {}

    bool Read(DataStream& stream) override { return ReadNumber(stream, value_); }
    bool Write(DataStream& stream) const override { return WriteNumber(stream, value_); }
    std::size_t Size() const override { return sizeof(T); }
    void AddToCrc(Crc16& crc) const override { AddNumberToCrc(crc, value_); }

    T Value() const { return value_; }

private:
    Stored value_;
};

template <class T> using Numeric = NumberItem<T>;
template <class T> using NumericRef = NumberItem<T&>;

} // namespace netprotocol
