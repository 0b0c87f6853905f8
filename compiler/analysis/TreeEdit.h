#pragma once
// Small edits of the syntax tree and of the message state that several passes make.

#include "compiler/frontend/Node.h"

#include <memory>
#include <string>

namespace analysis {

// A deep copy of node whose every node carries the given position.
std::unique_ptr<frontend::Node> CloneAt(frontend::Node& node, int32_t pos1, int32_t pos2);

// A real constant standing where the node stands, at its position.
std::unique_ptr<frontend::Node> RealConstantAt(double value, int dataType, const frontend::Node& place);

// Makes the source file of the unit being worked on the file that positioned messages name.
void SetMessageSource(const std::string& sourceName);

} // namespace analysis
