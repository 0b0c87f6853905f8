#pragma once

#include "compiler/frontend/Node.h"

namespace frontend {

// Root of a translation: the units of every parsed source, by kind, in the order they were added.
class Project final : public Node {
public:
    static constexpr NodeClass ExactClass = NodeClass::Project;
    NodeClass Class() const override { return ExactClass; }
    ~Project() override;

    Node* Accept(NodeVisitor& visitor) override;

    // Each appends a unit to its list; a null unit is ignored.
    void AddProgram(std::unique_ptr<Node> unit);
    void AddProcedure(std::unique_ptr<Node> unit);
    void AddFunction(std::unique_ptr<Node> unit);
    void AddAlgoblock(std::unique_ptr<Node> unit);

    // Deletes every unit of the four lists.
    void Clear();

    std::vector<std::unique_ptr<Node>> programs;
    std::vector<std::unique_ptr<Node>> procedures;
    std::vector<std::unique_ptr<Node>> functions;
    std::vector<std::unique_ptr<Node>> algoblocks;

protected:
    void MoveChildrenTo(std::vector<std::unique_ptr<Node>>& children) override;
};

} // namespace frontend
