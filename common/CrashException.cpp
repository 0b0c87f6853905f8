/*
 * Translates a fatal signal and its siginfo_t into a Windows exception code and name. Of first
 * asks ExceptionCode for the code, then ExceptionNameOf for the text; a code of 0 passed between
 * them means that the signal itself must supply both. Everything works on constant tables and the
 * caller's data, without allocation.
 */
#include "common/CrashException.h"

#include <cstring>

namespace common {

namespace {

struct ExceptionName {
    std::uint32_t code;
    const char* name;
};
constexpr ExceptionName ExceptionNames[] = {
    {0x80000001, "GUARD_PAGE"},
    {0x80000002, "DATATYPE_MISALIGNMENT"},
    {0x80000003, "BREAKPOINT"},
    {0x80000004, "SINGLE_STEP"},
    {0xC0000005, "ACCESS_VIOLATION"},
    {0xC0000006, "IN_PAGE_ERROR"},
    {0xC0000008, "INVALID_HANDLE"},
    {0xC000001D, "ILLEGAL_INSTRUCTION"},
    {0xC0000025, "NONCONTINUABLE_EXCEPTION"},
    {0xC0000026, "INVALID_DISPOSITION"},
    {0xC000008C, "ARRAY_BOUNDS_EXCEEDED"},
    {0xC000008D, "FLT_DENORMAL_OPERAND"},
    {0xC000008E, "FLT_DIVIDE_BY_ZERO"},
    {0xC000008F, "FLT_INEXACT_RESULT"},
    {0xC0000090, "FLT_INVALID_OPERATION"},
    {0xC0000091, "FLT_OVERFLOW"},
    {0xC0000092, "FLT_STACK_CHECK"},
    {0xC0000093, "FLT_UNDERFLOW"},
    {0xC0000094, "INT_DIVIDE_BY_ZERO"},
    {0xC0000095, "INT_OVERFLOW"},
    {0xC0000096, "PRIV_INSTRUCTION"},
    {0xC00000FD, "STACK_OVERFLOW"},
};

// 0 when no Windows exception stands for the signal.
std::uint32_t ExceptionCode(int signal, const siginfo_t& info, bool stackKnown, std::uintptr_t stackPointer) {
    const auto fault = reinterpret_cast<std::uintptr_t>(info.si_addr);
    switch (signal) {
    case SIGSEGV:
        // The window reaches almost 64 KiB below the stack pointer and one page above it: with a
        // pointer of 0x20000, faults from 0x10001 to 0x20FFF count as overflow. Adding to the
        // fault address instead of subtracting from the pointer avoids wrap-around for a small
        // pointer.
        if (stackKnown && fault < stackPointer + 4096 && fault + 65536 > stackPointer) {
            return 0xC00000FD;
        }
        return 0xC0000005;
    case SIGBUS:
        return info.si_code == BUS_ADRALN ? 0x80000002 : 0xC0000006;
    case SIGILL:
        return info.si_code == ILL_PRVOPC || info.si_code == ILL_PRVREG ? 0xC0000096 : 0xC000001D;
    case SIGFPE:
        switch (info.si_code) {
        case FPE_INTDIV:
            return 0xC0000094;
        case FPE_INTOVF:
            return 0xC0000095;
        case FPE_FLTDIV:
            return 0xC000008E;
        case FPE_FLTOVF:
            return 0xC0000091;
        case FPE_FLTUND:
            return 0xC0000093;
        case FPE_FLTRES:
            return 0xC000008F;
        case FPE_FLTSUB:
            return 0xC000008C;
        default:
            // Takes FPE_FLTINV and any si_code not listed above.
            return 0xC0000090;
        }
    default:
        return 0;
    }
}

const char* ExceptionNameOf(std::uint32_t code, int signal) {
    for (const ExceptionName& entry : ExceptionNames) {
        if (entry.code == code) {
            return entry.name;
        }
    }
    // Unlike strsignal, this returns fixed untranslated text; it is null for an unknown signal
    // number.
    const char* description = sigdescr_np(signal);
    return description != nullptr ? description : "";
}

} // namespace

CrashException CrashException::Of(int signal, const siginfo_t& info, bool stackKnown, std::uintptr_t stackPointer) {
    const std::uint32_t code = ExceptionCode(signal, info, stackKnown, stackPointer);
    // SIGABRT, for example, has no code, so it is reported under its own number with its
    // description.
    return {code != 0 ? code : static_cast<std::uint32_t>(signal), ExceptionNameOf(code, signal)};
}

} // namespace common
