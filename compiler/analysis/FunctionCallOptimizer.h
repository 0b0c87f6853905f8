#pragma once
// The optimisation pass: calls of the library's operator functions ("Add_i16", "Слож_ц16", "и3", "Not" ...) become
// the operators they compute, so that the code generators emit an operator instead of a library call. Whatever
// cannot be replaced stays a call; the pass never fails.

#include "compiler/frontend/NodeVisitorDefaultImpl.h"

namespace analysis {

class FunctionCallOptimizer : public frontend::NodeVisitorDefaultImpl {
public:
    // Returns the operator that takes the call's place, or the call.
    frontend::Node* VisitFunctionCall(frontend::FunctionCall* node) override;
    // A statement that calls an operator function stays a call, since an operator is no statement; calls in its
    // arguments are still replaced.
    frontend::Node* VisitStatementList(frontend::StatementList* node) override;
};

} // namespace analysis
