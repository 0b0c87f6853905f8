#pragma once
// Turns a parsed project into the search server's results: registers every unit, records in it each use of a
// named constant, each read and write of a declared variable, array element and system-database variable, and
// each call, and finally lists for every program the units it reaches. The tree is left as it was.

#include "compiler/analysis/LibrarianCache.h"
#include "compiler/analysis/UserUnitNamesExtractor.h"
#include "compiler/frontend/NodeVisitorDefaultImpl.h"
#include "compiler/frontend/ProjectSettings.h"
#include "platform/win/AnsiCompare.h"
#include "seeker/ProjectUnitsInfo.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace seeker {

class ProjectUnitsAnalyzer : public frontend::NodeVisitorDefaultImpl {
public:
    // The most values one range of FOR values gives an index. A longer range (up to the largest 32-bit value a
    // source may write) gives only its lower bound, so that the access is still recorded once.
    static constexpr int64_t MaxRangeValues = 65536;

    ProjectUnitsAnalyzer(ProjectUnitsInfo& store, const frontend::ProjectSettings& settings,
                         const analysis::LibrarianCache& catalogue);

    frontend::Node* VisitProject(frontend::Project* node) override;
    frontend::Node* VisitProgram(frontend::Program* node) override;
    frontend::Node* VisitProcedure(frontend::Procedure* node) override;
    frontend::Node* VisitFunction(frontend::Function* node) override;
    frontend::Node* VisitAlgoblock(frontend::Algoblock* node) override;
    frontend::Node* VisitStatementBlock(frontend::StatementBlock* node) override;
    frontend::Node* VisitConstantInfo(frontend::ConstantInfo* node) override;
    frontend::Node* VisitVariableInfo(frontend::VariableInfo* node) override;
    frontend::Node* VisitArrayInfo(frontend::ArrayInfo* node) override;
    frontend::Node* VisitIdentifier(frontend::Identifier* node) override;
    frontend::Node* VisitTamoVariable(frontend::TamoVariable* node) override;
    frontend::Node* VisitTamoIndexedVariable(frontend::TamoIndexedVariable* node) override;
    frontend::Node* VisitArrayElement(frontend::ArrayElement* node) override;
    frontend::Node* VisitAssignmentStatement(frontend::AssignmentStatement* node) override;
    frontend::Node* VisitProcedureCall(frontend::ProcedureCall* node) override;
    frontend::Node* VisitFunctionCall(frontend::FunctionCall* node) override;
    frontend::Node* VisitForParameterList(frontend::ForParameterList* node) override;
    frontend::Node* VisitForStatement(frontend::ForStatement* node) override;

    bool IsFunctionCall(const std::string& name) const;
    bool IsAlgoblockCall(const std::string& name) const;
    // The values an index or an algoblock's first argument can take: an integer constant's value, or the values
    // the innermost enclosing FOR gives a loop variable of that name; none for anything else.
    std::vector<int64_t> CollectIndexValues(const frontend::Node* expression) const;

private:
    template <class Info> using Declarations = std::map<std::string, const Info*, win::AnsiLessNoCase>;

    void RegisterUnit(UnitKind kind, const frontend::Node& unit, const frontend::Node* name,
                      const std::string& sourceName);
    SourceLocation LocationOf(const frontend::Node& node) const;
    void AddVelmorVariable(int kind, int64_t number, const frontend::Node& node);
    template <class Record> void Add(Record record);
    template <class Info> void Declare(Declarations<Info>& declarations, const Info& node);

    ProjectUnitsInfo& store_;
    const frontend::ProjectSettings& settings_;
    const analysis::LibrarianCache& catalogue_;
    analysis::UserUnitNamesExtractor algoblockNames_{analysis::UserUnitNamesExtractor::Units::Algoblocks};
    analysis::UserUnitNamesExtractor functionNames_{analysis::UserUnitNamesExtractor::Units::Functions};
    std::string currentFile_;
    std::optional<uint32_t> currentUnit_;
    std::vector<const frontend::ForParameterList*> forStack_;
    bool writing_ = false;
    Declarations<frontend::ConstantInfo> localConstants_;
    Declarations<frontend::VariableInfo> localVariables_;
    Declarations<frontend::ArrayInfo> localArrays_;
};

} // namespace seeker
