/*
 * Helpers for passes that copy nodes, put constants in their place or switch the file named in
 * messages.
 */
#include "compiler/analysis/TreeEdit.h"

#include "compiler/frontend/NodePositionSetter.h"
#include "compiler/frontend/NodeVirtualConstructor.h"
#include "compiler/frontend/RealConstant.h"
#include "compiler/frontend/TranslationContext.h"

namespace analysis {

using namespace frontend;

// Copies first and stamps the copy afterwards, so the original tree keeps its own positions.
std::unique_ptr<Node> CloneAt(Node& node, int32_t pos1, int32_t pos2) {
    NodeVirtualConstructor copier;
    std::unique_ptr<Node> copy = Adopt(node.Accept(copier));
    NodePositionSetter stamper(pos1, pos2);
    AcceptChild(copy, stamper);
    return copy;
}

std::unique_ptr<Node> RealConstantAt(double value, int dataType, const Node& place) {
    auto real = std::make_unique<RealConstant>(value, dataType);
    real->pos1 = place.pos1;
    real->pos2 = place.pos2;
    return real;
}

void SetMessageSource(const std::string& sourceName) {
    // Without an active translation there is no message state to change, and the call does
    // nothing.
    if (TranslationContext* context = TranslationContext::Active()) {
        context->SetCurrentFileName(sourceName);
    }
}

} // namespace analysis
