#pragma once

#include "compiler/frontend/Node.h"

#include <string>

namespace frontend::testing {

// The subtree as one line of nested parentheses: each node's class, its codes and texts, then its children in
// member order; "null" for a missing child. Operator, prefix and switch codes are written as token names. With
// positions, "@pos1,pos2" follows each class name.
std::string DumpTree(Node* node, bool withPositions = false);

} // namespace frontend::testing
