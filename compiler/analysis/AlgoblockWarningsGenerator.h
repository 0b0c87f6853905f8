#pragma once
// Warns about the numbers written in algoblock calls: a number used twice for one algoblock within a program and
// its units (AlgoblockNumberReused), and a number that is neither an integer constant nor a loop variable
// (AlgoblockNumberNotConstant). Changes nothing.

#include "compiler/analysis/UserUnitNamesExtractor.h"
#include "compiler/frontend/NodeVisitorDefaultImpl.h"
#include "platform/win/AnsiCompare.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace frontend {
class ProjectSettings;
}

namespace analysis {

class LibrarianCache;

class AlgoblockWarningsGenerator : public frontend::NodeVisitorDefaultImpl {
public:
    AlgoblockWarningsGenerator(const frontend::ProjectSettings& settings, const LibrarianCache& catalogue);

    frontend::Node* VisitProject(frontend::Project* node) override;
    frontend::Node* VisitProgram(frontend::Program* node) override;
    frontend::Node* VisitProcedure(frontend::Procedure* node) override;
    frontend::Node* VisitFunction(frontend::Function* node) override;
    frontend::Node* VisitAlgoblock(frontend::Algoblock* node) override;
    frontend::Node* VisitFunctionCall(frontend::FunctionCall* node) override;
    frontend::Node* VisitFunctionInputList(frontend::FunctionInputList* node) override;
    frontend::Node* VisitForStatement(frontend::ForStatement* node) override;
    frontend::Node* VisitForParameter(frontend::ForParameter* node) override;
    frontend::Node* VisitForParameterValue(frontend::ForParameterValue* node) override;

private:
    using LoopValues = std::map<std::string, std::set<int64_t>, win::AnsiLessNoCase>;

    void Use(const std::string& algoblock, int64_t number, const frontend::Node& at);

    const LibrarianCache& catalogue_;
    UserUnitNamesExtractor userAlgoblocks_{UserUnitNamesExtractor::Units::Algoblocks};
    std::string currentCall_;
    // Called names compare exactly here.
    std::map<std::string, std::set<int64_t>> usedNumbers_;
    std::vector<LoopValues> loops_;
    std::vector<int64_t> collected_;
};

} // namespace analysis
