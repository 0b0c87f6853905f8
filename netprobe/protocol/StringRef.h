#pragma once
// The wire form of StringVal over a caller's string, which a read replaces at once.

#include "netprobe/protocol/Data.h"

#include <string>

namespace netprotocol {

class StringRef : public Data {
public:
    explicit StringRef(std::string& value) : value_(value) {}

    bool Read(DataStream& stream) override;
    bool Write(DataStream& stream) const override;
    std::size_t Size() const override { return value_.size() + 2; }
    void AddToCrc(Crc16& crc) const override;

private:
    std::string& value_;
};

} // namespace netprotocol
