#pragma once
// Resolves a call of an overloaded base name ("Add") to the concrete function whose parameters take the call's
// arguments ("Add_i16" or "Add_r32"). The semantic analysis owns one, fills its table once the units of the project
// are registered, and applies it to each call after the call's arguments are typed and before its name is looked
// up.

#include "compiler/analysis/OverloadCandidate.h"
#include "compiler/frontend/NodeVisitorDefaultImpl.h"
#include "platform/win/AnsiCompare.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace analysis {

class SemanticAnalyzer;

class FunctionOverloadingTool : public frontend::NodeVisitorDefaultImpl {
public:
    explicit FunctionOverloadingTool(const SemanticAnalyzer& analyzer) : analyzer_(analyzer) {}

    // Fills the table afresh: the catalogue's functions in index order, then the project's functions and algoblocks.
    void BuildOverloadTable();

    // Renames a call of a base name to the first candidate that takes its arguments; raises OverloadNotResolved when
    // none does. The arguments are not visited: they are already analysed.
    frontend::Node* VisitFunctionCall(frontend::FunctionCall* node) override;

    // The base name of a name that ends in a type suffix; none for any other name. Only the first occurrence of
    // a suffix counts, so "F_i16_i16" has none.
    static std::optional<std::string> BaseNameOf(std::string_view name);

    // The candidates of a base name in the order they were added; null for a name without any.
    const std::vector<OverloadCandidate>* Candidates(const std::string& baseName) const;

private:
    void AddCandidate(std::string_view name, const std::vector<int>& paramTypes, bool repeatLast);
    bool IsKnownFunction(const std::string& name) const;

    const SemanticAnalyzer& analyzer_;
    std::map<std::string, std::vector<OverloadCandidate>, win::AnsiLessNoCase> table_;
};

} // namespace analysis
