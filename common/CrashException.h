#pragma once
// The Windows exception a fatal signal stands for, so that crash reports read alike on every system: an access
// violation, a stack overflow (a fault just below the stack pointer), the integer and floating-point faults,
// illegal and privileged instructions, misalignment. A signal with no such exception keeps its own number and
// description. Safe to use inside a signal handler.

#include <csignal>
#include <cstdint>

namespace common {

struct CrashException {
    std::uint32_t code = 0;
    const char* name = "";

    static CrashException Of(int signal, const siginfo_t& info, bool stackKnown, std::uintptr_t stackPointer);
};

} // namespace common
