#pragma once
// The records of the project model: the frame state that names a project item's window, the breakpoints of a
// file, and the entries of files and program units.

#include "studio/shell/DocumentKind.h"

#include <cstdint>
#include <string>
#include <vector>

namespace studio {

class ProjectProgramDocument;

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

struct ProjectFileEntry {
    std::string name;
    std::string baseName;
    FrameState frameState;
    ProjectProgramDocument* document = nullptr;
    std::vector<BreakpointEntry> breakpoints;
    int dictionaryTreeMark = 0;
    std::vector<std::int32_t> reachedLoops;
    std::int32_t leftMargin = 100;
    std::int32_t topMargin = 100;
    std::int32_t rightMargin = 100;
    std::int32_t bottomMargin = 100;
    std::int32_t orientation = 1;
    std::int32_t format = 9;
};

struct UnitReference {
    std::string name;
    std::string fileName;
    FrameState frameState;
};

// What names a unit: two entries with equal keys are the same unit.
struct UnitKey {
    std::string name;
    std::string fileName;
    FrameState frameState;
    std::int32_t line = 0;
};

struct ProjectUnitEntry {
    std::string name;
    std::string fileName;
    FrameState frameState;
    std::int32_t line = 0;
    int seenMark = 0;
    int structureTreeMark = 0;
    std::int32_t loadToStationBase = 0;
    std::int32_t updateMark = 0;
    std::vector<UnitReference> references;

    UnitKey Key() const { return {name, fileName, frameState, line}; }
};

} // namespace studio
