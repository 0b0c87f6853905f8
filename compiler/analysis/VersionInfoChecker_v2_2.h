#pragma once
// The check of a project against what an older run-time system can execute: run-time versions before 8.0 lack the
// types Цел8, Цел32 and Вещ64, evaluate operators only on operands of one type, and versions before 7.1 know
// nothing of implicit algoblock numbers. Problems are reported at their nodes and the walk goes on; some integer
// constants are given the types an old target has. On newer targets the pass only walks the tree.

#include "compiler/analysis/LibrarianCache.h"
#include "compiler/frontend/NodeList.h"
#include "compiler/frontend/NodeVisitorDefaultImpl.h"
#include "compiler/frontend/ProjectSettings.h"

#include <map>
#include <memory>

namespace analysis {

class VersionInfoChecker_v2_2 : public frontend::NodeVisitorDefaultImpl {
public:
    explicit VersionInfoChecker_v2_2(const frontend::ProjectSettings& settings);
    ~VersionInfoChecker_v2_2() override;

    bool IsTypeSupported(int type) const;
    // Whether a library of the target has a function named as the call. The catalogue is read once, on the first
    // question, and serves every later one.
    bool IsLibraryFunction(const frontend::FunctionCall& call);

    frontend::Node* VisitProgram(frontend::Program* node) override;
    frontend::Node* VisitProcedure(frontend::Procedure* node) override;
    // Algoblocks arrive here through the default forwarding.
    frontend::Node* VisitFunction(frontend::Function* node) override;
    frontend::Node* VisitVariableInfo(frontend::VariableInfo* node) override;
    frontend::Node* VisitConstantInfo(frontend::ConstantInfo* node) override;
    frontend::Node* VisitArrayInfo(frontend::ArrayInfo* node) override;
    frontend::Node* VisitIntegerConstant(frontend::IntegerConstant* node) override;
    frontend::Node* VisitRealConstant(frontend::RealConstant* node) override;
    frontend::Node* LeaveBinaryOperator(frontend::BinaryOperator* node) override;
    frontend::Node* VisitAssignmentStatement(frontend::AssignmentStatement* node) override;
    frontend::Node* VisitFunctionCall(frontend::FunctionCall* node) override;

private:
    frontend::Node* CheckDeclaration(frontend::Node* node, int type);
    int MappedType(int type) const;
    void CheckCallResults(const frontend::NodeList& targets, const frontend::FunctionCall& call);
    void CheckConstantAssignment(frontend::AssignmentStatement& node);

    const frontend::ProjectSettings& settings_;
    bool modern_;
    bool knowsImplicitAlgoblockNumbers_;
    std::map<int, int> constantTypes_;
    std::unique_ptr<LibrarianCache> catalogue_;
};

} // namespace analysis
