// A library module and monitoring module for the kernel's tests, which run the kernel as a process of its own: every
// entry the kernel calls appends a line to the file that VELMOR_KERNEL_TRACE names. Its one library function
// registers a server variable for sending through the callback the kernel handed to "InitSendVariable".

#include "probe/interpreter/VelmorModuleAbi.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

VLSendVariableCallback sendVariable = nullptr;

void Note(const std::string& line) {
    const char* path = std::getenv("VELMOR_KERNEL_TRACE");
    if (path == nullptr) {
        return;
    }
    if (std::FILE* file = std::fopen(path, "a")) {
        std::fputs((line + "\n").c_str(), file);
        std::fclose(file);
    }
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) int32_t Init(const VLModuleTarget* target) {
    Note("Init " + std::to_string(target->m_rts));
    return 1;
}
__attribute__((visibility("default"))) int32_t InitSendVariable(VLSendVariableCallback callback) {
    sendVariable = callback;
    Note("InitSendVariable");
    return 1;
}
__attribute__((visibility("default"))) int32_t Done() {
    Note("Done");
    return 1;
}

// Called with the inputs (kind, number): receives the number first.
__attribute__((visibility("default"))) int32_t KernelSendVariable(int32_t number, int32_t kind) {
    const int32_t result =
        sendVariable != nullptr ? sendVariable(static_cast<uint32_t>(kind), static_cast<uint32_t>(number)) : -1;
    Note("Send " + std::to_string(kind) + " " + std::to_string(number) + " = " + std::to_string(result));
    return 1;
}

__attribute__((visibility("default"))) int32_t ConnectWatchpost() {
    Note("ConnectWatchpost");
    return 1;
}
__attribute__((visibility("default"))) int32_t DisconnectWatchpost() {
    Note("DisconnectWatchpost");
    return 1;
}
}
