#pragma once
// The outside monitoring module "Watchpost.dll", when the workstation has one: told when the kernel begins to cycle
// and when the kernel process ends. Without the module, or without either entry, nothing is called.

#include "common/DllLoad.h"

namespace kernel {

class CWatchpost {
public:
    // Loads the module by its name.
    CWatchpost();
    // "DisconnectWatchpost", then the module is freed.
    ~CWatchpost();
    CWatchpost(const CWatchpost&) = delete;
    CWatchpost& operator=(const CWatchpost&) = delete;

    void Connect() const { Call("ConnectWatchpost"); }

private:
    void Call(const char* entry) const;

    common::DllLoad module_;
};

} // namespace kernel
