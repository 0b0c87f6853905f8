#pragma once

#include "compiler/frontend/Node.h"

namespace frontend {

// One entry of a loop variable's values: a range from one bound to the other, or a single value, whose one node
// stands in both ends.
class ForParameterValue final : public Node {
public:
    static constexpr NodeClass ExactClass = NodeClass::ForParameterValue;
    NodeClass Class() const override { return ExactClass; }
    // A single value.
    explicit ForParameterValue(std::unique_ptr<Node> value);
    // A range.
    ForParameterValue(std::unique_ptr<Node> from, std::unique_ptr<Node> to);
    ~ForParameterValue() override;

    Node* Accept(NodeVisitor& visitor) override;

    Node* From() const { return from_.get(); }
    Node* To() const { return to_ ? to_.get() : from_.get(); }
    // Whether both ends are one node.
    bool IsSingleValue() const { return !to_; }

    // Replacing one end of a single value turns it into a range whose other end keeps the old node.
    void SetFrom(std::unique_ptr<Node> from);
    void SetTo(std::unique_ptr<Node> to);
    // Makes the entry a single value, deleting the old ends.
    void SetSingleValue(std::unique_ptr<Node> value);

protected:
    void MoveChildrenTo(std::vector<std::unique_ptr<Node>>& children) override;

private:
    friend class NodeVisitorDefaultImpl;

    std::unique_ptr<Node> from_;
    // Null for a single value.
    std::unique_ptr<Node> to_;
};

} // namespace frontend
