#pragma once
// A byte string with a 16-bit length, no terminator; the bytes travel as they are, zero bytes included. Text
// is converted to and from the OEM code page by the callers, never here.

#include "netprobe/protocol/Data.h"

#include <string>

namespace netprotocol {

class StringVal : public Data {
public:
    explicit StringVal(std::string value = {}) : value_(std::move(value)) {}

    bool Read(DataStream& stream) override;
    // Fails, writing nothing, for a string longer than 65535 bytes.
    bool Write(DataStream& stream) const override;
    std::size_t Size() const override { return value_.size() + 2; }
    void AddToCrc(Crc16& crc) const override;

    const std::string& Value() const { return value_; }

private:
    std::string value_;
};

} // namespace netprotocol
