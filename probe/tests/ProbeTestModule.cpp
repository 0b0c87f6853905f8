// A function-library implementation module for the debugger's tests: it keeps the services the debugger hands
// it, and its one function reports a journal line and asks the debugger to run the program of the index given.
// Two more exports let a test that opens the module use the services as the module received them.

#include "probe/interpreter/VelmorModuleAbi.h"

#include <cstdio>

namespace {

VLRollingCallback rolling = nullptr;
VLCallProgramCallback callProgram = nullptr;
VLSendVariableCallback sendVariable = nullptr;
void* journal = nullptr;

} // namespace

extern "C" {

__attribute__((visibility("default"))) int32_t Init(const VLModuleTarget*) {
    return 1;
}
__attribute__((visibility("default"))) int32_t Done() {
    rolling = nullptr;
    callProgram = nullptr;
    sendVariable = nullptr;
    journal = nullptr;
    return 1;
}
__attribute__((visibility("default"))) int32_t InitRolling(VLRollingCallback callback, void* eventJournal) {
    rolling = callback;
    journal = eventJournal;
    return 1;
}
__attribute__((visibility("default"))) int32_t InitSendVariable(VLSendVariableCallback callback) {
    sendVariable = callback;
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

// The journal that "InitRolling" received; null when none.
__attribute__((visibility("default"))) void* ProbeJournal() {
    return journal;
}

// Sends a variable through the service of "InitSendVariable"; -1 without it.
__attribute__((visibility("default"))) int32_t ProbeSendVariable(uint32_t kind, uint32_t number) {
    return sendVariable != nullptr ? sendVariable(kind, number) : -1;
}
}
