/*
 * Keeps one constant table that ties each variable kind to its tree code, texts, record file and
 * pictogram. Callers either walk the whole table in its fixed order or look up one row by tree
 * code or by kind. Results point into the table itself, so they stay valid while the program runs
 * and are not freed.
 */
#include "stationbase/ControllerDbKind.h"

#include <array>

namespace stationbase {

namespace {

// The group of the analog inputs ends in a Latin A, as the tree has always shown it.
const std::array<KindInfo, 5> KindTable = {{
    {AnalogOutputGroup, common::DbVarAnalogOutput, "Переменные АВ", "АВ", "AN_OUT.dat", "variable-analog-output"},
    {AnalogInputGroup, common::DbVarAnalogInput, "Переменные ВA", "ВА", "AN_INPUT.dat", "variable-analog-input"},
    {DiscreteOutputGroup, common::DbVarDiscreteOutput, "Переменные ДВ", "ДВ", "DIS_OUT.dat",
     "variable-discrete-output"},
    {DiscreteInputGroup, common::DbVarDiscreteInput, "Переменные ВД", "ВД", "DIS_FV.dat", "variable-discrete-input"},
    {ManualInputGroup, common::DbVarManualInput, "Переменные РВ", "РВ", "HAND_INP.dat", "variable-manual-input"},
}};

} // namespace

std::span<const KindInfo> Kinds() {
    return KindTable;
}

// RootItem and VariableItem are tree codes too, but they have no row here and so give null.
const KindInfo* FindKind(int code) {
    for (const auto& info : KindTable) {
        if (info.code == code) {
            return &info;
        }
    }
    return nullptr;
}

const KindInfo* FindKindOf(common::DbVarKind kind) {
    for (const auto& info : KindTable) {
        if (info.kind == kind) {
            return &info;
        }
    }
    return nullptr;
}

} // namespace stationbase
