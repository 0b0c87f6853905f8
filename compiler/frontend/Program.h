#pragma once

#include "compiler/frontend/Node.h"

#include <string>

namespace frontend {

// What programs and procedures share: a named unit with a body.
class ProgramUnit : public Node {
public:
    ProgramUnit(std::unique_ptr<Node> name, std::unique_ptr<Node> body);
    ~ProgramUnit() override;

    ProgramUnit* AsProgramUnit() final { return this; }
    const ProgramUnit* AsProgramUnit() const final { return this; }

    // Path of the source the unit was read from; empty for generated text.
    std::string sourceName;
    // An Identifier.
    std::unique_ptr<Node> name;
    // A StatementBlock.
    std::unique_ptr<Node> body;

protected:
    void MoveChildrenTo(std::vector<std::unique_ptr<Node>>& children) override;
};

// The node as a program or procedure; null when it is none or is null itself.
inline ProgramUnit* ProgramUnitCast(Node* node) {
    return node != nullptr ? node->AsProgramUnit() : nullptr;
}
inline const ProgramUnit* ProgramUnitCast(const Node* node) {
    return node != nullptr ? node->AsProgramUnit() : nullptr;
}

class Program final : public ProgramUnit {
public:
    static constexpr NodeClass ExactClass = NodeClass::Program;
    NodeClass Class() const override { return ExactClass; }
    using ProgramUnit::ProgramUnit;
    Node* Accept(NodeVisitor& visitor) override;
};

class Procedure final : public ProgramUnit {
public:
    static constexpr NodeClass ExactClass = NodeClass::Procedure;
    NodeClass Class() const override { return ExactClass; }
    using ProgramUnit::ProgramUnit;
    Node* Accept(NodeVisitor& visitor) override;
};

} // namespace frontend
