// A function-library implementation module for the debugger's tests: it keeps the services the debugger hands
// it, and its one function reports a journal line and asks the debugger to run the program of the index given.

#include "probe/engine/VelmorModuleAbi.h"

#include <cstdio>

namespace {

VLRollingCallback rolling = nullptr;
VLCallProgramCallback callProgram = nullptr;

} // namespace

extern "C" {

__attribute__((visibility("default"))) int32_t Init(const VLModuleTarget*) {
    return 1;
}
__attribute__((visibility("default"))) int32_t Done() {
    rolling = nullptr;
    callProgram = nullptr;
    return 1;
}
__attribute__((visibility("default"))) int32_t InitRolling(VLRollingCallback callback, void*) {
    rolling = callback;
    return 1;
}
__attribute__((visibility("default"))) int32_t InitSendVariable(VLSendVariableCallback) {
    return 1;
}
__attribute__((visibility("default"))) int32_t InitCall(VLCallProgramCallback callback) {
    callProgram = callback;
    return 1;
}

// Called with the input list (index) and the output list (accepted).
__attribute__((visibility("default"))) int32_t ProbeCallProgram(int32_t index, int32_t* accepted) {
    if (rolling != nullptr) {
        char text[32];
        std::snprintf(text, sizeof text, "call %d", index);
        rolling(text);
    }
    if (callProgram != nullptr) {
        int32_t result = -1;
        const int32_t answer = callProgram(index, &result);
        *accepted = answer * 10 + result;
    }
    return 1;
}
}
