#pragma once
// The values of a received message's items, taken by position: the caller knows their kinds from the
// command's layout (netprotocol::FindCommandLayout), as every frame leaves them unnamed.

#include "netprobe/protocol/BinaryDataVal.h"
#include "netprobe/protocol/DataList.h"
#include "netprobe/protocol/Numeric.h"
#include "netprobe/protocol/ProtocolMessage.h"
#include "netprobe/protocol/StringVal.h"

#include <cstdint>
#include <string>
#include <vector>

namespace controllerpeer {

template <class T> T Number(const netprotocol::ProtocolMessage& message, std::size_t item) {
    return static_cast<const netprotocol::Numeric<T>&>(*message.Items().at(item)).Value();
}

inline const std::string& Text(const netprotocol::ProtocolMessage& message, std::size_t item) {
    return static_cast<const netprotocol::StringVal&>(*message.Items().at(item)).Value();
}

inline const std::vector<std::uint8_t>& Block(const netprotocol::ProtocolMessage& message, std::size_t item) {
    return static_cast<const netprotocol::BinaryDataVal&>(*message.Items().at(item)).Value();
}

inline std::vector<std::string> List(const netprotocol::ProtocolMessage& message, std::size_t item) {
    std::vector<std::string> texts;
    for (const auto& text :
         static_cast<const netprotocol::DataList<netprotocol::StringVal>&>(*message.Items().at(item)).Items()) {
        texts.push_back(text.Value());
    }
    return texts;
}

} // namespace controllerpeer
