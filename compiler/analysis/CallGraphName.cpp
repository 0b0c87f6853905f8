/*
 * Checks a name node and returns its text by reference, valid while the node lives; a null node
 * raises the error without a position.
 */
#include "compiler/analysis/CallGraphName.h"

#include "compiler/frontend/Error.h"
#include "compiler/frontend/Identifier.h"

namespace analysis {

using namespace frontend;

const std::string& CallGraphName(const Node* name, MessageId errorId) {
    const auto* identifier = NodeCast<const Identifier>(name);
    if (identifier == nullptr) {
        throw Error(errorId, name ? name->pos1 : Message::NoPosition, name ? name->pos2 : Message::NoPosition);
    }
    return identifier->name;
}

} // namespace analysis
