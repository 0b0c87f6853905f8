/*
 * Holds the constant tables that tie each system-variable kind to its record file, server table
 * and language numbering. Lookups scan these tables and return pointers or spans into static
 * storage, which stay valid for the whole run.
 */
#include "common/DbVarKind.h"

#include <array>

namespace common {

namespace {

// The record sizes must equal the Size constants of the matching structs in ControllerRecords.h.
constexpr std::array<DbVarKindInfo, 5> Kinds = {{
    {DbVarAnalogInput, "an_input.dat", 114, 0x20001, 65},
    {DbVarDiscreteInput, "dis_fv.dat", 56, 0x20003, 45},
    {DbVarDiscreteOutput, "dis_out.dat", 58, 0x20004, 46},
    {DbVarAnalogOutput, "an_out.dat", 204, 0x20002, 45},
    {DbVarManualInput, "hand_inp.dat", 48, 0x20009, 11},
}};

constexpr std::array<DbVarKind, 5> FileOrder = {DbVarAnalogInput, DbVarAnalogOutput, DbVarDiscreteInput,
                                                DbVarDiscreteOutput, DbVarManualInput};

} // namespace

std::span<const DbVarKindInfo> DbVarKinds() {
    return Kinds;
}

std::span<const DbVarKind> ControllerFileOrder() {
    return FileOrder;
}

const DbVarKindInfo* FindDbVarKind(DbVarKind kind) {
    for (const auto& info : Kinds) {
        if (info.kind == kind) {
            return &info;
        }
    }
    return nullptr;
}

// This numbering differs from the message constants below: 2 is analog output here but discrete
// input there.
DbVarKind DbVarKindOfPrefix(int prefixKind) {
    switch (prefixKind) {
    case 1:
        return DbVarAnalogInput;
    case 2:
        return DbVarAnalogOutput;
    case 3:
        return DbVarManualInput;
    case 4:
        return DbVarDiscreteInput;
    case 5:
        return DbVarDiscreteOutput;
    default:
        return 0;
    }
}

// The constants have gaps, so the table is searched, not indexed: 6 finds discrete output, 4 finds
// nothing.
const MessageVariableKind* FindMessageVariableKind(std::int32_t constant) {
    static constexpr MessageVariableKind Kinds[] = {
        {1, DbVarAnalogInput, "ва"},    {2, DbVarDiscreteInput, "вд"}, {3, DbVarManualInput, "рв"},
        {6, DbVarDiscreteOutput, "дв"}, {8, DbVarAnalogOutput, "ав"},
    };
    for (const auto& kind : Kinds) {
        if (kind.constant == constant) {
            return &kind;
        }
    }
    return nullptr;
}

} // namespace common
