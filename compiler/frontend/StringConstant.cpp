/*
 * Keeps a string literal's text as a constant node whose type is fixed, so its value plays no part
 * in IsType.
 */
#include "compiler/frontend/StringConstant.h"

#include "compiler/frontend/DataType.h"
#include "compiler/frontend/NodeVisitor.h"

namespace frontend {

StringConstant::StringConstant(std::string value) : value(std::move(value)) {}

Node* StringConstant::Accept(NodeVisitor& visitor) {
    return visitor.VisitStringConstant(this);
}

bool StringConstant::IsType(int type) const {
    return type == DataType::String;
}

} // namespace frontend
