#include "stationbase/ControllerDbKind.h"

#include <array>

namespace stationbase {

namespace {

// The group of the analog inputs ends in a Latin A, as the tree has always shown it.
const std::array<KindInfo, 5> KindTable = {{
    {AnalogOutputGroup, common::DbVarAnalogOutput, "Переменные АВ", "АВ", "AN_OUT.dat"},
    {AnalogInputGroup, common::DbVarAnalogInput, "Переменные ВA", "ВА", "AN_INPUT.dat"},
    {DiscreteOutputGroup, common::DbVarDiscreteOutput, "Переменные ДВ", "ДВ", "DIS_OUT.dat"},
    {DiscreteInputGroup, common::DbVarDiscreteInput, "Переменные ВД", "ВД", "DIS_FV.dat"},
    {ManualInputGroup, common::DbVarManualInput, "Переменные РВ", "РВ", "HAND_INP.dat"},
}};

} // namespace

std::span<const KindInfo> Kinds() {
    return KindTable;
}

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
