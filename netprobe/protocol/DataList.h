#pragma once
// An owned, ordered list of items of one kind, preceded by their count as a 16-bit number.

#include "netprobe/protocol/Data.h"
#include "netprobe/protocol/WireForm.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace netprotocol {

template <class Item> class DataList : public Data {
public:
    DataList() = default;
    explicit DataList(std::vector<Item> items) : items_(std::move(items)) {}

    // Replaces the list; stops at the first item that fails, keeping the items read until then.
    bool Read(DataStream& stream) override {
        items_.clear();
        std::uint16_t count = 0;
        if (!ReadNumber(stream, count)) {
            return false;
        }
        for (std::uint16_t i = 0; i < count; ++i) {
            if (!items_.emplace_back().Read(stream)) {
                return false;
            }
        }
        return true;
    }

    // Fails, writing nothing, for more items than the count field holds.
    bool Write(DataStream& stream) const override {
        if (items_.size() > std::numeric_limits<std::uint16_t>::max() ||
            !WriteNumber(stream, static_cast<std::uint16_t>(items_.size()))) {
            return false;
        }
        for (const Item& item : items_) {
            if (!item.Write(stream)) {
                return false;
            }
        }
        return true;
    }

    std::size_t Size() const override {
        std::size_t size = 2;
        for (const Item& item : items_) {
            size += item.Size();
        }
        return size;
    }

    void AddToCrc(Crc16& crc) const override {
        AddNumberToCrc(crc, static_cast<std::uint16_t>(items_.size()));
        for (const Item& item : items_) {
            item.AddToCrc(crc);
        }
    }

    const std::vector<Item>& Items() const { return items_; }

private:
    std::vector<Item> items_;
};

} // namespace netprotocol
