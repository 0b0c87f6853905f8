#pragma once

#include "compiler/frontend/Node.h"

namespace frontend {

// One loop variable of a sequence statement with the values it runs through.
class ForParameter final : public Node {
public:
    static constexpr NodeClass ExactClass = NodeClass::ForParameter;
    NodeClass Class() const override { return ExactClass; }
    ForParameter(std::unique_ptr<Node> loopVariable, std::unique_ptr<Node> values);
    ~ForParameter() override;

    Node* Accept(NodeVisitor& visitor) override;

    // The number of values the parameter runs through: every entry whose two ends are integer constants counts
    // |from - to| + 1, any other entry nothing; 0 when values is not a ForParameterValueList.
    int64_t ValueCount() const;

    // A ForParameterValueList.
    std::unique_ptr<Node> values;
    // An Identifier, or a ForParameterVariable once analysed.
    std::unique_ptr<Node> loopVariable;

protected:
    void MoveChildrenTo(std::vector<std::unique_ptr<Node>>& children) override;
};

} // namespace frontend
