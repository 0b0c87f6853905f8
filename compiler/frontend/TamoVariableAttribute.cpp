/*
 * Gives the attribute node its visitor dispatch, its type test on the analysed VARTYPE, and the
 * hand-over of its one child node to a caller's list.
 */
#include "compiler/frontend/TamoVariableAttribute.h"

#include "compiler/frontend/DataType.h"
#include "compiler/frontend/NodeVisitor.h"
#include "platform/com/VarType.h"

namespace frontend {

TamoVariableAttribute::TamoVariableAttribute(std::unique_ptr<Node> variable, int attributeNumber)
    : variable(std::move(variable)), attributeNumber(attributeNumber) {}

// Called here because in a base class destructor virtual calls no longer reach this class's
// MoveChildrenTo.
TamoVariableAttribute::~TamoVariableAttribute() {
    DestroyChildren();
}

Node* TamoVariableAttribute::Accept(NodeVisitor& visitor) {
    return visitor.VisitTamoVariableAttribute(this);
}

// Until analysis sets attributeValueType it is 0, which matches none of these cases, so the answer
// is false for every type.
bool TamoVariableAttribute::IsType(int type) const {
    switch (type) {
    case DataType::Logical:
        return attributeValueType == VT_BOOL;
    case DataType::String:
        return attributeValueType == VT_BSTR;
    case DataType::Integer16:
        return attributeValueType == VT_I2;
    case DataType::UnsignedByte:
        return attributeValueType == VT_UI1;
    case DataType::LongWord:
        return attributeValueType == VT_I4;
    case DataType::Real32:
        return attributeValueType == VT_R4;
    default:
        return false;
    }
}

void TamoVariableAttribute::MoveChildrenTo(std::vector<std::unique_ptr<Node>>& children) {
    children.push_back(std::move(variable));
}

} // namespace frontend
