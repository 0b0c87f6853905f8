#pragma once
// What every editor and the project keep of a document: the frame state that names a window, and the
// breakpoints of a file.

#include "studio/shell/DocumentKind.h"

#include <cstdint>

namespace studio {

struct FrameState {
    // Document kinds beside the program files' (DocumentKind).
    static constexpr std::int32_t ProjectDocument = 1;
    static constexpr std::int32_t CloseAllWindows = 0x4000;
    // Unit kinds.
    static constexpr std::int32_t Program = 2;
    static constexpr std::int32_t Procedure = 4;
    static constexpr std::int32_t Function = 8;
    static constexpr std::int32_t Algoblock = 9;
    // Dictionary categories.
    static constexpr std::int32_t ProjectVariables = 256;
    static constexpr std::int32_t ProjectConstants = 512;

    std::int32_t documentKind = 0;
    std::int32_t unitKind = 0;
    std::int32_t category = 0;

    bool operator==(const FrameState&) const = default;
};

struct BreakpointEntry {
    std::int32_t line = 0;
    std::int32_t elementType = 0;
    std::int32_t elementNumber = 0;
    std::int32_t reserved = 0;
    std::int32_t state = 0;
    std::int32_t extra = 0;

    bool operator==(const BreakpointEntry&) const = default;
};

} // namespace studio
