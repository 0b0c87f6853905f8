#pragma once
// The fixed target codes the librarian asks the library objects with.

#include "shelf/CTargetCode.h"

#include <array>

namespace shelfdesk {

inline constexpr shelf::CTargetCode AllTargetsCode{0, 0, 0};
inline constexpr shelf::CTargetCode WindowsImplCode{0, 0x0101, 0};
inline constexpr shelf::CTargetCode LinuxImplCode{0, 0x0202, 0};
inline constexpr shelf::CTargetCode QnxImplCode{0, 0x0203, 0};
inline constexpr shelf::CTargetCode DebuggerImplCode{0, 0x0100, 0};
// The implementation modules of a library in the order the library dialog shows them.
inline constexpr std::array<shelf::CTargetCode, 4> ImplFileCodes{WindowsImplCode, LinuxImplCode, QnxImplCode,
                                                                 DebuggerImplCode};

// Binding kinds of a function.
inline constexpr int BindNone = 0;
inline constexpr int BindPlatform = 1;
inline constexpr int BindPlatformType = 2;

} // namespace shelfdesk
