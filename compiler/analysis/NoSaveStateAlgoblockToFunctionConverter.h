#pragma once
// The algoblock conversion for run-time systems that keep an algoblock's state themselves: the same functions and
// numbering calls, no state code, and one numbering period for the whole project.

#include "compiler/analysis/AlgoblockToFunctionConverter.h"

namespace analysis {

class NoSaveStateAlgoblockToFunctionConverter : public AlgoblockToFunctionConverter {
public:
    using AlgoblockToFunctionConverter::AlgoblockToFunctionConverter;

    frontend::Node* VisitStatementList(frontend::StatementList* node) override;
    frontend::Node* VisitStatementBlock(frontend::StatementBlock* node) override;
    frontend::Node* VisitReturnStatement(frontend::ReturnStatement* node) override;
};

} // namespace analysis
