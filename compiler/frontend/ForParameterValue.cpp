/*
 * Implements one entry of a loop's values as two owned ends. A null to_ is the only mark of a
 * single value, so the setters turn an entry from one form into the other just by filling or
 * clearing it.
 */
#include "compiler/frontend/ForParameterValue.h"

#include "compiler/frontend/NodeVisitor.h"

namespace frontend {

ForParameterValue::ForParameterValue(std::unique_ptr<Node> value) : from_(std::move(value)) {}

ForParameterValue::ForParameterValue(std::unique_ptr<Node> from, std::unique_ptr<Node> to)
    : from_(std::move(from)), to_(std::move(to)) {}

ForParameterValue::~ForParameterValue() {
    DestroyChildren();
}

Node* ForParameterValue::Accept(NodeVisitor& visitor) {
    return visitor.VisitForParameterValue(this);
}

void ForParameterValue::SetFrom(std::unique_ptr<Node> from) {
    // The old node has to move to to_ before from_ is overwritten, or it would be deleted. A
    // single 5 given SetFrom(1) becomes the range 1 to 5.
    if (IsSingleValue()) {
        to_ = std::move(from_);
    }
    from_ = std::move(from);
}

void ForParameterValue::SetTo(std::unique_ptr<Node> to) {
    to_ = std::move(to);
}

void ForParameterValue::SetSingleValue(std::unique_ptr<Node> value) {
    from_ = std::move(value);
    to_.reset();
}

void ForParameterValue::MoveChildrenTo(std::vector<std::unique_ptr<Node>>& children) {
    children.push_back(std::move(from_));
    // Null for a single value, so two entries are pushed in either case.
    children.push_back(std::move(to_));
}

} // namespace frontend
