#include "compiler/analysis/DependenciesFinder.h"

#include "compiler/analysis/CallGraphName.h"
#include "compiler/frontend/Error.h"
#include "compiler/frontend/Function.h"
#include "compiler/frontend/FunctionCall.h"
#include "compiler/frontend/ProcedureCall.h"
#include "compiler/frontend/Program.h"
#include "compiler/frontend/Project.h"
#include "compiler/frontend/TranslationContext.h"

#include <utility>

namespace analysis {

using namespace frontend;

namespace {

constexpr int CodeGenerationErrorId = 57;

} // namespace

DependenciesFinder::DependenciesFinder(NameSet& result, std::string startName)
    : result_(result), startName_(std::move(startName)) {}

Node* DependenciesFinder::VisitProject(Project* node) {
    try {
        NodeVisitorDefaultImpl::VisitProject(node);
        result_.clear();
        if (startName_.empty()) {
            for (const auto& [caller, callees] : calls_) {
                result_.insert(caller);
                result_.insert(callees.begin(), callees.end());
            }
        } else {
            Collect(startName_);
        }
    } catch (const Error& error) {
        ReportError(error);
    }
    return node;
}

Node* DependenciesFinder::VisitProgram(Program* node) {
    RecordUnit(node->sourceName, node->name.get());
    AcceptChild(node->name, *this);
    // With a start name only that program's calls count: the other programs are never reached.
    if (startName_.empty() || startName_ == currentUnit_)
        AcceptChild(node->body, *this);
    return node;
}

Node* DependenciesFinder::VisitProcedure(Procedure* node) {
    RecordUnit(node->sourceName, node->name.get());
    return NodeVisitorDefaultImpl::VisitProcedure(node);
}

Node* DependenciesFinder::VisitFunction(Function* node) {
    RecordUnit(node->sourceName, node->name.get());
    return NodeVisitorDefaultImpl::VisitFunction(node);
}

Node* DependenciesFinder::VisitFunctionCall(FunctionCall* node) {
    RecordCall(node->name.get());
    return NodeVisitorDefaultImpl::VisitFunctionCall(node);
}

Node* DependenciesFinder::VisitProcedureCall(ProcedureCall* node) {
    RecordCall(node->callee.get());
    return NodeVisitorDefaultImpl::VisitProcedureCall(node);
}

void DependenciesFinder::RecordUnit(const std::string& sourceName, const Node* name) {
    if (TranslationContext* context = TranslationContext::Active())
        context->SetCurrentFileName(sourceName);
    currentUnit_ = CallGraphName(name, CodeGenerationErrorId);
}

void DependenciesFinder::RecordCall(const Node* callee) {
    calls_[currentUnit_].insert(CallGraphName(callee, CodeGenerationErrorId));
}

void DependenciesFinder::Collect(const std::string& name) {
    // A name already in the result has been expanded or is being expanded further up: walking it again would
    // add nothing, and on diamond-shaped graphs would multiply the work with every level.
    if (!result_.insert(name).second)
        return;
    if (const auto entry = calls_.find(name); entry != calls_.end()) {
        for (const std::string& callee : entry->second)
            Collect(callee);
    }
}

} // namespace analysis
