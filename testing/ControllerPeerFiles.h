#pragma once
// What the controller peer holds in its file store, as the tests look at it.

#include "platform/win/CodePage.h"
#include "testing/ControllerDebugPeer.h"

#include <mutex>
#include <string>

namespace testing_peers {

// A file of the controller by its UTF-8 name; "<missing>" when there is none.
inline std::string HeldFile(ControllerDebugPeer& peer, std::uint8_t directory, const std::string& name) {
    const std::string oem = win::Utf8ToOem(name);
    const std::lock_guard lock(peer.Runtime().Mutex());
    const ControllerRuntimeFiles& files = peer.Runtime().Files();
    if (!files.Exists(directory, oem)) {
        return "<missing>";
    }
    const std::vector<std::uint8_t>& bytes = files.Contents(directory, oem);
    return std::string(bytes.begin(), bytes.end());
}

} // namespace testing_peers
