#pragma once
// Takes out the calls of the explicit numeric conversion functions, leaving their argument: run times from 8.0 on
// convert between numeric types by themselves. A call standing as a statement stays, since an operand cannot; so
// does a call of the project's own function or algoblock of such a name (a target whose library lacks that function
// lets a project declare one), which is the project's logic, not a conversion.

#include "compiler/frontend/NodeVisitorDefaultImpl.h"
#include "platform/win/AnsiCompare.h"
#include "platform/win/NameHashTable.h"

#include <set>
#include <string>

namespace analysis {

class DataTypeConversionFunctionRemoveTool : public frontend::NodeVisitorDefaultImpl {
public:
    DataTypeConversionFunctionRemoveTool();

    frontend::Node* VisitProject(frontend::Project* node) override;
    frontend::Node* VisitFunctionCall(frontend::FunctionCall* node) override;
    frontend::Node* VisitStatementList(frontend::StatementList* node) override;

private:
    bool IsConversionCall(const frontend::Node* node) const;

    std::set<std::string, win::AnsiLessNoCase> conversionFunctions_;
    // The functions and algoblocks of the project being walked.
    win::NameHashSet projectFunctions_;
};

} // namespace analysis
