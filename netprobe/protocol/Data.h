#pragma once
// One typed item of a frame. Frames do not name the kinds of their items: both sides know them from the
// command code, and each item reads and writes its own wire form.

#include "netprobe/protocol/Crc16.h"
#include "netprobe/protocol/DataStream.h"

#include <cstddef>

namespace netprotocol {

class Data {
public:
    virtual ~Data() = default;
    // True when the whole wire form was read; a reference item stores into its caller's variable at once.
    virtual bool Read(DataStream& stream) = 0;
    // True when the whole wire form was accepted.
    virtual bool Write(DataStream& stream) const = 0;
    // The number of bytes of the wire form as the item stands now.
    virtual std::size_t Size() const = 0;
    // Adds exactly the wire bytes, in wire order.
    virtual void AddToCrc(Crc16& crc) const = 0;
};

} // namespace netprotocol
