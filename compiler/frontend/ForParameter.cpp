/*
 * Holds a loop variable together with its list of value ranges, and counts the iterations that the
 * constant ranges describe.
 */
#include "compiler/frontend/ForParameter.h"

#include "compiler/frontend/ForParameterValue.h"
#include "compiler/frontend/IntegerConstant.h"
#include "compiler/frontend/NodeList.h"
#include "compiler/frontend/NodeVisitor.h"

namespace frontend {

ForParameter::ForParameter(std::unique_ptr<Node> loopVariable, std::unique_ptr<Node> values)
    : values(std::move(values)), loopVariable(std::move(loopVariable)) {}

// Children are released here, while both members still exist.
ForParameter::~ForParameter() {
    DestroyChildren();
}

Node* ForParameter::Accept(NodeVisitor& visitor) {
    return visitor.VisitForParameter(this);
}

// Both ends of a range are included and its direction does not matter: 1 to 3 gives 3, 5 to 2
// gives 4, and equal ends give 1. Ranges without two integer constants add nothing.
int64_t ForParameter::ValueCount() const {
    const auto* list = NodeCast<const ForParameterValueList>(values.get());
    if (!list) {
        return 0;
    }
    int64_t count = 0;
    for (const auto& element : list->elements) {
        const auto* entry = NodeCast<const ForParameterValue>(element.get());
        if (!entry) {
            continue;
        }
        const auto* from = NodeCast<const IntegerConstant>(entry->From());
        const auto* to = NodeCast<const IntegerConstant>(entry->To());
        if (from && to) {
            // In 64 bits: a range across the whole 32-bit span must not wrap.
            const int64_t span = static_cast<int64_t>(from->value) - to->value;
            count += (span < 0 ? -span : span) + 1;
        }
    }
    return count;
}

// Leaves both members null, as ownership passes to the vector.
void ForParameter::MoveChildrenTo(std::vector<std::unique_ptr<Node>>& children) {
    children.push_back(std::move(values));
    children.push_back(std::move(loopVariable));
}

} // namespace frontend
