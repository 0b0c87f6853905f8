#pragma once
// One reference to a project object, as the cross-reference tool lists it.

#include <string>
#include <string_view>

namespace studio {

namespace ReferenceCategory {
inline constexpr int Variable = 1;
inline constexpr int Constant = 2;
inline constexpr int FunctionCall = 3;
inline constexpr int AlgoblockCall = 4;
inline constexpr int SystemTimer = 7;
} // namespace ReferenceCategory

struct ReferenceRecord {
    std::string programName;
    std::string programFile;
    // The unit holding the reference: the program itself or one of its procedures, functions or algoblocks.
    std::string unitName;
    std::string file;
    // One of the tool's fixed kind texts, which outlive every record.
    std::string_view kindText;
    // The search server's execution number, as text.
    std::string number;
    int written = 0;
    int pos1 = 0;
    int pos2 = 0;
    int category = 0;

    // The same place in the same unit of the same program.
    bool SamePlace(const ReferenceRecord& other) const {
        return programName == other.programName && unitName == other.unitName && pos1 == other.pos1 &&
               pos2 == other.pos2;
    }
    bool SameReference(const ReferenceRecord& other) const { return SamePlace(other) && written == other.written; }
};

} // namespace studio
