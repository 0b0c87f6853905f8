/*
 * Represents system variables with a fixed number or an index node; both forms take their type
 * from the kind alone, through KindIsType.
 */
#include "compiler/frontend/TamoVariable.h"

#include "compiler/frontend/NodeVisitor.h"
#include "compiler/frontend/SystemVariableKind.h"

namespace frontend {

namespace {

bool KindIsType(int kind, int type) {
    const int kindType = SystemVariableKind::DataTypeOf(kind);
    // The test for 0 keeps an unknown kind from matching when the type asked for is 0 as well.
    return kindType != 0 && type == kindType;
}

} // namespace

TamoVariable::TamoVariable(int kind, int number) : kind(kind), number(number) {}

Node* TamoVariable::Accept(NodeVisitor& visitor) {
    return visitor.VisitTamoVariable(this);
}

bool TamoVariable::IsType(int type) const {
    return KindIsType(kind, type);
}

TamoIndexedVariable::TamoIndexedVariable(int kind, std::unique_ptr<Node> index) : kind(kind), index(std::move(index)) {}

TamoIndexedVariable::~TamoIndexedVariable() {
    // Must run while this class's MoveChildrenTo can still be reached by a virtual call.
    DestroyChildren();
}

Node* TamoIndexedVariable::Accept(NodeVisitor& visitor) {
    return visitor.VisitTamoIndexedVariable(this);
}

bool TamoIndexedVariable::IsType(int type) const {
    return KindIsType(kind, type);
}

void TamoIndexedVariable::MoveChildrenTo(std::vector<std::unique_ptr<Node>>& children) {
    // Ownership passes to children and index becomes null.
    children.push_back(std::move(index));
}

} // namespace frontend
