/*
 * Implements a bare name as a node that visitors reach through VisitIdentifier.
 */
#include "compiler/frontend/Identifier.h"

#include "compiler/frontend/NodeVisitor.h"

namespace frontend {

Identifier::Identifier(std::string name) : name(std::move(name)) {}

Node* Identifier::Accept(NodeVisitor& visitor) {
    return visitor.VisitIdentifier(this);
}

} // namespace frontend
