#pragma once
// Takes out the calls of the explicit numeric conversion functions, leaving their argument: run times from 8.0 on
// convert between numeric types by themselves. A call standing as a statement stays, since an operand cannot.

#include "compiler/frontend/NodeVisitorDefaultImpl.h"
#include "platform/win/AnsiCompare.h"

#include <set>
#include <string>

namespace analysis {

class DataTypeConversionFunctionRemoveTool : public frontend::NodeVisitorDefaultImpl {
public:
    DataTypeConversionFunctionRemoveTool();

    frontend::Node* VisitFunctionCall(frontend::FunctionCall* node) override;
    frontend::Node* VisitStatementList(frontend::StatementList* node) override;

private:
    bool IsConversionCall(const frontend::Node* node) const;

    std::set<std::string, win::AnsiLessNoCase> conversionFunctions_;
};

} // namespace analysis
