#pragma once
// What the tests of the algoblock passes share: a source taken through passes 1 and 2, the passes run over it, and
// the converted tree written back as short source-like text.

#include "compiler/analysis/LibrarianCache.h"
#include "compiler/analysis/tests/AnalysedSource.h"
#include "compiler/frontend/SyntaxTree.h"

#include <string>

namespace analysis::testing {

// Target codes of the project file: run-time versions 7.0, 7.1 and 7.11.
inline constexpr int Version70 = 5;
inline constexpr int Version71 = 9;
inline constexpr int Version711 = 12;

// Operands, calls and statements as they would be written: "f(1, x)", "a[2]", "x = f(1)".
inline std::string Render(const frontend::Node* node) {
    using namespace frontend;
    if (const auto* identifier = NodeCast<const Identifier>(node)) {
        return identifier->name;
    }
    if (const auto* constant = NodeCast<const IntegerConstant>(node)) {
        return std::to_string(constant->value);
    }
    if (const auto* real = NodeCast<const RealConstant>(node)) {
        return std::to_string(real->value).substr(0, 3);
    }
    if (const auto* variable = dynamic_cast<const Variable*>(node)) {
        return Render(variable->name.get());
    }
    if (const auto* loopVariable = NodeCast<const ForParameterVariable>(node)) {
        return Render(loopVariable->name.get());
    }
    if (const auto* element = NodeCast<const ArrayElement>(node)) {
        return Render(element->arrayName.get()) + "[" + Render(element->index.get()) + "]";
    }
    if (const auto* call = NodeCast<const FunctionCall>(node)) {
        std::string text = Render(call->name.get()) + "(";
        const auto& arguments = static_cast<const FunctionInputList&>(*call->arguments).elements;
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            text += (i == 0 ? "" : ", ") + Render(arguments[i].get());
        }
        return text + ")";
    }
    if (const auto* assignment = NodeCast<const AssignmentStatement>(node)) {
        return Render(assignment->target.get()) + " = " + Render(assignment->value.get());
    }
    if (NodeCast<const ReturnStatement>(node) != nullptr) {
        return "Выход";
    }
    if (dynamic_cast<const Empty*>(node) != nullptr) {
        return "";
    }
    return "?";
}

// The statements of a unit body, one rendered line each.
inline std::vector<std::string> RenderStatements(const frontend::Node& body) {
    std::vector<std::string> lines;
    const auto& block = static_cast<const frontend::StatementBlock&>(body);
    for (const auto& statement : static_cast<const frontend::StatementList&>(*block.statements).elements) {
        lines.push_back(Render(statement.get()));
    }
    return lines;
}

} // namespace analysis::testing
