/*
 * One table ties each element kind to its style block name, and a kind counts as an element
 * exactly when the table names it.
 */
#include "studio/fbd_model/FbdElementKinds.h"

#include <array>

namespace studio {

namespace {

using namespace fbdformat;

struct KindBlock {
    int32_t kind;
    std::string_view block;
};

// Entries need a name that is not empty, since IsElementKind takes an empty one for an unknown
// kind.
constexpr std::array<KindBlock, 14> Blocks{{
    {FbdFunctionKind, "Function"},
    {FbdVariableKind, "Variable"},
    {FbdConstantKind, "Constant"},
    {FbdCommentKind, "Comment"},
    {FbdExitKind, "Exit"},
    {FbdMessageKind, "Message"},
    {FbdProcedureCallKind, "ProcedureCall"},
    {FbdSequenceOpKind, "SequenceOp"},
    {FbdDataArrayKind, "DataArray"},
    {FbdVariableDAKind, "VariableDA"},
    {FbdConditionalOpKind, "ConditionalOp"},
    {FbdBlockOrderKind, "BlockOrder"},
    {FbdBreakKind, "Break"},
    {FbdExpressionKind, "Expression"},
}};

} // namespace

bool IsElementKind(int32_t kind) {
    return !StyleBlockName(kind).empty();
}

// This list is separate from the table, so a new container kind must be added in both places.
bool IsContainerKind(int32_t kind) {
    return kind == FbdSequenceOpKind || kind == FbdConditionalOpKind || kind == FbdBlockOrderKind;
}

// The view points at a string literal, so it stays valid for the whole run.
std::string_view StyleBlockName(int32_t kind) {
    for (const KindBlock& entry : Blocks) {
        if (entry.kind == kind)
            return entry.block;
    }
    return {};
}

} // namespace studio
