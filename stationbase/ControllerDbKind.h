#pragma once
// The five kinds of variables as the editor shows them: the code its tree items carry, the texts of the tree and
// the count page, and the record file the editor writes for the kind.

#include "common/DbVarKind.h"

#include <cstddef>
#include <span>

namespace stationbase {

// What a tree item stands for.
enum ControllerDbKind : int {
    RootItem = 0,
    AnalogInputGroup = 1,
    AnalogOutputGroup = 2,
    DiscreteOutputGroup = 3,
    DiscreteInputGroup = 4,
    ManualInputGroup = 5,
    VariableItem = 6,
};

struct KindInfo {
    ControllerDbKind code;
    common::DbVarKind kind;
    const char* groupText;
    const char* letters;   // the two letters of the variable items and of the messages
    const char* fileName;  // as the editor names a file it creates
    const char* pictogram; // of the kind's group and variables in the tree

    std::size_t RecordSize() const { return common::FindDbVarKind(kind)->recordSize; }
};

// АВ, ВА, ДВ, ВД, РВ: the order of the tree's groups, which is also the order the files are read and written in.
std::span<const KindInfo> Kinds();
// Null for no kind.
const KindInfo* FindKind(int code);
const KindInfo* FindKindOf(common::DbVarKind kind);

} // namespace stationbase
