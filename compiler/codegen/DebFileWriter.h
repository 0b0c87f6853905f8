#pragma once
// Writes the .deb file of a program: a 256-byte head holding the format 4, then six sections, each written even
// when empty: the debug points, the units, the global variables, the global arrays, the project constants and
// the unit variables. Texts are stored in Windows-1251. Each body is written once, straight to the file; its
// section head is written before it with length 0 and again after it with the length.

#include "common/SectionFile.h"
#include "compiler/codegen/BufferedFile.h"
#include "compiler/codegen/DebugInfoModel.h"

#include <string>
#include <vector>

namespace codegen {

class DebFileWriter {
public:
    static constexpr std::uint32_t FormatVersion = 4;

    using DebFile = common::SectionFile<BufferedFile>;

    // File errors propagate; the part written so far stays on disk.
    static void Write(const std::string& fileName, const std::vector<DebugPoint>& points,
                      const std::vector<DebugUnit>& units, const std::vector<DebugGlobalVariable>& globalVariables,
                      const std::vector<DebugGlobalArray>& globalArrays, const std::vector<DebugConstant>& constants,
                      const DebugUnitVariables& unitVariables);

    static void WritePoints(DebFile& file, const std::vector<DebugPoint>& points);
    static void WriteUnits(DebFile& file, const std::vector<DebugUnit>& units);
    static void WriteGlobalVariables(DebFile& file, const std::vector<DebugGlobalVariable>& globalVariables);
    static void WriteGlobalArrays(DebFile& file, const std::vector<DebugGlobalArray>& globalArrays);
    static void WriteConstants(DebFile& file, const std::vector<DebugConstant>& constants);
    static void WriteUnitVariables(DebFile& file, const DebugUnitVariables& unitVariables);
};

} // namespace codegen
