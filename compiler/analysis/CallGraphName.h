#pragma once
// The name a call graph records for a unit or a callee: the text of its name node, which must be an Identifier.

#include "compiler/frontend/MessageId.h"
#include "compiler/frontend/Node.h"

#include <string>

namespace analysis {

// Throws frontend::Error `errorId` at the node's position when the node is no Identifier.
const std::string& CallGraphName(const frontend::Node* name, frontend::MessageId errorId);

} // namespace analysis
