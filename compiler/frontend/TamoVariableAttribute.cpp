#include "compiler/frontend/TamoVariableAttribute.h"

#include "compiler/frontend/DataType.h"
#include "compiler/frontend/NodeVisitor.h"

namespace frontend {

namespace {

// The VARTYPE codes an attribute's value can have.
constexpr int VtI2 = 2;
constexpr int VtI4 = 3;
constexpr int VtR4 = 4;
constexpr int VtBstr = 8;
constexpr int VtBool = 11;
constexpr int VtUi1 = 17;

} // namespace

TamoVariableAttribute::TamoVariableAttribute(std::unique_ptr<Node> variable, int attributeNumber)
    : variable(std::move(variable)), attributeNumber(attributeNumber) {}

TamoVariableAttribute::~TamoVariableAttribute() {
    DestroyChildren();
}

Node* TamoVariableAttribute::Accept(NodeVisitor& visitor) {
    return visitor.VisitTamoVariableAttribute(this);
}

bool TamoVariableAttribute::IsType(int type) const {
    switch (type) {
    case DataType::Logical:
        return attributeValueType == VtBool;
    case DataType::String:
        return attributeValueType == VtBstr;
    case DataType::Integer16:
        return attributeValueType == VtI2;
    case DataType::UnsignedByte:
        return attributeValueType == VtUi1;
    case DataType::LongWord:
        return attributeValueType == VtI4;
    case DataType::Real32:
        return attributeValueType == VtR4;
    default:
        return false;
    }
}

void TamoVariableAttribute::MoveChildrenTo(std::vector<std::unique_ptr<Node>>& children) {
    children.push_back(std::move(variable));
}

} // namespace frontend
