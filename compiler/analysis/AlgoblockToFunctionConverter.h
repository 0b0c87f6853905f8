#pragma once
// Turns every user algoblock into a function for the code generator of run-time systems 3 and 4. The algoblock
// gets a hidden input, its instance number, and every algoblock call passes a built-in call that yields a unique
// instance number in place of the number written: an automatic number from the called name's counter, or the
// number written. This converter also makes each user algoblock restore its variables through built-in calls when
// it starts and save them again before it returns, for run-time systems that do not keep the state themselves.

#include "compiler/analysis/AlgoblockCounter.h"
#include "compiler/analysis/CAlgoblockNameReplacer.h"
#include "compiler/analysis/NameNumberTable.h"
#include "compiler/analysis/UserUnitNamesExtractor.h"
#include "compiler/frontend/NodeList.h"
#include "compiler/frontend/NodeVisitorDefaultImpl.h"
#include "platform/win/AnsiCompare.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace frontend {
class ProjectSettings;
}

namespace analysis {

class LibrarianCache;

class AlgoblockToFunctionConverter : public frontend::NodeVisitorDefaultImpl {
public:
    AlgoblockToFunctionConverter(const frontend::ProjectSettings& settings, const LibrarianCache& catalogue);
    ~AlgoblockToFunctionConverter() override;

    frontend::Node* VisitProject(frontend::Project* node) override;
    frontend::Node* VisitProgram(frontend::Program* node) override;
    frontend::Node* VisitProcedure(frontend::Procedure* node) override;
    frontend::Node* VisitFunction(frontend::Function* node) override;
    frontend::Node* VisitAlgoblock(frontend::Algoblock* node) override;
    frontend::Node* VisitFunctionCall(frontend::FunctionCall* node) override;
    frontend::Node* VisitFunctionInputList(frontend::FunctionInputList* node) override;
    frontend::Node* VisitForParameterList(frontend::ForParameterList* node) override;
    frontend::Node* VisitForStatement(frontend::ForStatement* node) override;
    frontend::Node* VisitStatementBlock(frontend::StatementBlock* node) override;
    frontend::Node* VisitStatementList(frontend::StatementList* node) override;
    frontend::Node* VisitReturnStatement(frontend::ReturnStatement* node) override;

    const UserUnitNamesExtractor& UserAlgoblockNames() const { return userAlgoblocks_; }
    // The number of a unit name, as the numbering calls and the state calls pass it; the code generator keys the
    // state of a converted algoblock with it. None when a new name no longer fits 16 bits.
    std::optional<uint16_t> UnitNumber(const std::string& name);

private:
    using CounterMap = std::map<std::string, AlgoblockCounter, win::AnsiLessNoCase>;

    void EnterUnit(frontend::Node& unit, const std::string& sourceName, const frontend::Node* name);
    bool TargetAtLeast(int32_t minor, int32_t micro) const;
    uint16_t NumberOrFail(const std::string& name, const frontend::Node& at);
    // at: where errors are reported; place: the position the new nodes take.
    std::unique_ptr<frontend::Node> AutomaticNumber(const std::string& name, AlgoblockCounter& counter,
                                                    const frontend::Node& at, const frontend::Node& place);
    void AddStateCode(frontend::StatementBlock& block);

    const frontend::ProjectSettings& settings_;
    const LibrarianCache& catalogue_;
    const CAlgoblockNameReplacer secondNames_;
    UserUnitNamesExtractor userAlgoblocks_{UserUnitNamesExtractor::Units::Algoblocks};
    NameNumberTable unitNumbers_;
    CounterMap counters_;
    std::map<int, std::string> saveFunctions_;
    std::map<int, std::string> restoreFunctions_;
    frontend::StatementList saveList_;
    std::vector<frontend::ForParameterList*> forStack_;
    std::string currentUnit_;
    std::string currentCall_;
    bool convertingAlgoblock_ = false;
    frontend::Node* currentReturnList_ = nullptr;
};

} // namespace analysis
