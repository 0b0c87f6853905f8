#include "engine/CWatchpost.h"

#include <cstdint>

namespace kernel {

CWatchpost::CWatchpost() {
    try {
        module_ = common::DllLoad("Watchpost.dll");
    } catch (const common::DllLoad::Error&) {
        // The module is optional.
    }
}

CWatchpost::~CWatchpost() {
    Call("DisconnectWatchpost");
}

void CWatchpost::Call(const char* entry) const {
    if (module_.Handle() == nullptr) {
        return;
    }
    try {
        reinterpret_cast<std::int32_t (*)()>(module_.GetProc(entry))();
    } catch (const common::DllLoad::Error&) {
        // A module without the entry is not told.
    }
}

} // namespace kernel
