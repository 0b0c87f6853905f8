/*
 * Sends statement lists, blocks and returns straight to NodeVisitorDefaultImpl, so any handling
 * AlgoblockToFunctionConverter has for these three nodes is skipped, while its other visits stay
 * inherited.
 */
#include "compiler/analysis/NoSaveStateAlgoblockToFunctionConverter.h"

namespace analysis {

using namespace frontend;

Node* NoSaveStateAlgoblockToFunctionConverter::VisitStatementList(StatementList* node) {
    return NodeVisitorDefaultImpl::VisitStatementList(node);
}

Node* NoSaveStateAlgoblockToFunctionConverter::VisitStatementBlock(StatementBlock* node) {
    return NodeVisitorDefaultImpl::VisitStatementBlock(node);
}

Node* NoSaveStateAlgoblockToFunctionConverter::VisitReturnStatement(ReturnStatement* node) {
    return NodeVisitorDefaultImpl::VisitReturnStatement(node);
}

} // namespace analysis
