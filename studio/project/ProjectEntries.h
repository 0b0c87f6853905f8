#pragma once
// The records of the project model: the entries of files and program units.

#include "studio/shell/documents/DocumentState.h"

#include <cstdint>
#include <string>
#include <vector>

namespace studio {

class CProgramDoc;

struct ProjectFileEntry {
    std::string name;
    std::string baseName;
    FrameState frameState;
    // The open document of the file, not owned; null while the file is not open in an editor.
    CProgramDoc* document = nullptr;
    // Declared types changed since the scheme's lines were last checked against them.
    bool typesChanged = false;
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
