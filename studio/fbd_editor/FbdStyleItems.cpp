/*
 * Holds the fixed table that ties a style item number to an element kind, a part of it and the
 * style groups it offers, and searches it in both directions. Lookups scan the rows and compare
 * fields, so nothing depends on where a row stands.
 */
#include "studio/fbd_editor/FbdStyleItems.h"

#include "fbdformat/FbdSchemeFile.h"

#include <array>

namespace studio {

using namespace fbdformat;
using Part = FbdStyleItem::Part;

namespace {

// The three flags are fill, name font and text font, so item 11 offers all three. Row index and
// item number part after 22: Items[23] holds item 24, so indexing by item number would pick the
// wrong row.
constexpr std::array<FbdStyleItem, 26> Items{{
    {0, FbdFunctionKind, Part::Element, true, false, true},
    {1, FbdFunctionKind, Part::Contacts, true, false, false},
    {2, FbdVariableKind, Part::Element, true, false, true},
    {3, FbdVariableKind, Part::Contacts, true, false, false},
    {4, FbdConstantKind, Part::Element, true, false, true},
    {5, FbdConstantKind, Part::Contacts, true, false, false},
    {6, FbdCommentKind, Part::Element, true, false, true},
    {7, FbdExitKind, Part::Element, true, true, false},
    {8, FbdExitKind, Part::Contacts, true, false, false},
    {9, FbdBreakKind, Part::Element, true, true, false},
    {10, FbdBreakKind, Part::Contacts, true, false, false},
    {11, FbdMessageKind, Part::Element, true, true, true},
    {12, FbdMessageKind, Part::Contacts, true, false, false},
    {13, FbdProcedureCallKind, Part::Element, true, false, true},
    {14, FbdProcedureCallKind, Part::Contacts, true, false, false},
    {15, FbdSequenceOpKind, Part::Element, false, true, false},
    {16, FbdSequenceOpKind, Part::Contacts, false, false, false},
    {17, FbdDataArrayKind, Part::Element, true, false, true},
    {18, FbdVariableDAKind, Part::Element, true, false, true},
    {19, FbdVariableDAKind, Part::Contacts, true, false, false},
    {20, FbdConditionalOpKind, Part::Element, false, true, false},
    {21, FbdConditionalOpKind, Part::Contacts, false, false, false},
    {22, FbdBlockOrderKind, Part::Element, false, true, false},
    {24, FbdConnectionKind, Part::Lines, false, false, false},
    {25, FbdExpressionKind, Part::Element, true, false, true},
    {26, FbdExpressionKind, Part::Contacts, true, false, false},
}};

int FindItem(std::int32_t kind, Part part) {
    for (const FbdStyleItem& item : Items) {
        if (item.kind == kind && item.part == part)
            return item.item;
    }
    return -1;
}

} // namespace

// Minus one matches no row, so a result of ElementStyleItem or ContactStyleItem can be passed
// straight in and a missing item comes out as null.
const FbdStyleItem* FindStyleItem(int item) {
    for (const FbdStyleItem& entry : Items) {
        if (entry.item == item)
            return &entry;
    }
    return nullptr;
}

// The connection kind gives -1 here, because its only row has the part Lines.
int ElementStyleItem(std::int32_t kind) {
    return FindItem(kind, Part::Element);
}

int ContactStyleItem(std::int32_t kind) {
    return FindItem(kind, Part::Contacts);
}

} // namespace studio
