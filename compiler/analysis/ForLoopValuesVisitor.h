#pragma once
// A walk that knows, inside FOR statements, which integer values each loop variable runs through, so that a
// system variable indexed by a loop variable can be taken as every number it will address. Loop-variable names
// compare ignoring case; the innermost FOR that names a variable gives its values.

#include "compiler/frontend/NodeVisitorDefaultImpl.h"
#include "platform/win/AnsiCompare.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace analysis {

class ForLoopValuesVisitor : public frontend::NodeVisitorDefaultImpl {
public:
    frontend::Node* VisitForStatement(frontend::ForStatement* node) override;
    frontend::Node* VisitForParameter(frontend::ForParameter* node) override;
    // Throws a SyntaxError when a bound is no integer constant.
    frontend::Node* VisitForParameterValue(frontend::ForParameterValue* node) override;

protected:
    // The values of the loop variable that indexes a system variable; none for an index of another form or a name that
    // no enclosing FOR gives values. Throws a SyntaxError when the loop variable's name is no Identifier.
    const std::set<int>* LoopValuesOf(const frontend::Node* index) const;
    void ClearLoopValues();

private:
    std::vector<std::map<std::string, std::set<int>, win::AnsiLessNoCase>> scopes_;
    std::vector<int> values_;
};

} // namespace analysis
