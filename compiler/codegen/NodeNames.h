#pragma once
// The names that the output passes read off the tree: a name node's text, a loop variable's name however analysis
// left it, and the programs a translation asks for.

#include "compiler/frontend/ForParameterVariable.h"
#include "compiler/frontend/Identifier.h"
#include "compiler/frontend/Program.h"
#include "compiler/frontend/Project.h"

#include <set>
#include <string>

namespace codegen {

// The text of an Identifier; null for any other node.
inline const std::string* IdentifierName(const frontend::Node* node) {
    const auto* identifier = NodeCast<const frontend::Identifier>(node);
    return identifier != nullptr ? &identifier->name : nullptr;
}

// A loop variable is written as a name and becomes a loop-variable operand once analysed; both name it.
inline const std::string* LoopVariableName(const frontend::Node* node) {
    if (const auto* variable = NodeCast<const frontend::ForParameterVariable>(node)) {
        return IdentifierName(variable->name.get());
    }
    return IdentifierName(node);
}

// The names of the project's programs in ascending byte order: every one for an empty request, else the one whose
// name is the request exactly, letter case included.
inline std::set<std::string> SelectedPrograms(const frontend::Project& project, const std::string& request) {
    std::set<std::string> programs;
    for (const auto& unit : project.programs) {
        const auto* program = NodeCast<const frontend::Program>(unit.get());
        const std::string* name = program != nullptr ? IdentifierName(program->name.get()) : nullptr;
        if (name != nullptr && (request.empty() || request == *name)) {
            programs.insert(*name);
        }
    }
    return programs;
}

} // namespace codegen
