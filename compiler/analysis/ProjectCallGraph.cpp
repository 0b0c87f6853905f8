#include "compiler/analysis/ProjectCallGraph.h"

#include "compiler/analysis/CallGraphName.h"
#include "compiler/frontend/Function.h"
#include "compiler/frontend/FunctionCall.h"
#include "compiler/frontend/ProcedureCall.h"
#include "compiler/frontend/Program.h"
#include "compiler/frontend/Project.h"
#include "compiler/frontend/TranslationContext.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace analysis {

using namespace frontend;

ProjectCallGraph::ProjectCallGraph(Project& project) {
    project.Accept(*this);
}

void ProjectCallGraph::Record(Node& unit) {
    // What Reached and Calls found may reach further now.
    reached_.clear();
    reachedFrom_.clear();
    unit.Accept(*this);
}

Node* ProjectCallGraph::VisitProgram(Program* node) {
    RecordUnit(node->sourceName, node->name.get());
    inProgram_ = true;
    NodeVisitorDefaultImpl::VisitProgram(node);
    inProgram_ = false;
    return node;
}

Node* ProjectCallGraph::VisitProcedure(Procedure* node) {
    RecordUnit(node->sourceName, node->name.get());
    return NodeVisitorDefaultImpl::VisitProcedure(node);
}

Node* ProjectCallGraph::VisitFunction(Function* node) {
    RecordUnit(node->sourceName, node->name.get());
    return NodeVisitorDefaultImpl::VisitFunction(node);
}

Node* ProjectCallGraph::VisitFunctionCall(FunctionCall* node) {
    RecordCall(node->name.get());
    return NodeVisitorDefaultImpl::VisitFunctionCall(node);
}

Node* ProjectCallGraph::VisitProcedureCall(ProcedureCall* node) {
    RecordCall(node->callee.get());
    return NodeVisitorDefaultImpl::VisitProcedureCall(node);
}

void ProjectCallGraph::RecordUnit(const std::string& sourceName, const Node* name) {
    if (TranslationContext* context = TranslationContext::Active())
        context->SetCurrentFileName(sourceName);
    currentUnit_ = CallGraphName(name, MessageId::CodeGenerationError);
    currentCalls_ = nullptr;
}

void ProjectCallGraph::RecordCall(const Node* callee) {
    const std::string& name = CallGraphName(callee, MessageId::CodeGenerationError);
    if (currentCalls_ == nullptr) {
        currentCalls_ = &(inProgram_ ? programCalls_[currentUnit_] : calls_[currentUnit_]);
    }
    currentCalls_->insert(name);
}

const ProjectCallGraph::NameSet& ProjectCallGraph::Reached(const std::string& program) const {
    Reach& reach = FindReach(program);
    // The index holds the program's own name at least, so an empty set has not been sorted yet.
    if (reach.names.empty()) {
        // Sorted in a vector, the names enter the ordered set at its end, one comparison each.
        std::vector<std::string> sorted(reach.index.begin(), reach.index.end());
        std::sort(sorted.begin(), sorted.end(), win::AnsiLessNoCase());
        reach.names.insert(std::make_move_iterator(sorted.begin()), std::make_move_iterator(sorted.end()));
    }
    return reach.names;
}

const win::NameHashSet& ProjectCallGraph::ReachedIndex(const std::string& program) const {
    return FindReach(program).index;
}

ProjectCallGraph::Reach& ProjectCallGraph::FindReach(const std::string& program) const {
    auto [found, added] = reached_.try_emplace(program);
    Reach& result = found->second;
    if (!added) {
        return result;
    }
    result.index.insert(program);
    if (const auto own = programCalls_.find(program); own != programCalls_.end()) {
        for (const std::string& callee : own->second)
            Collect(callee, result.index);
    }
    // A program whose calls lie among the other units' (one of another program's names) is followed there too.
    if (const auto entry = calls_.find(program); entry != calls_.end()) {
        for (const std::string& callee : entry->second)
            Collect(callee, result.index);
    }
    return result;
}

ProjectCallGraph::NameSet ProjectCallGraph::Everything() const {
    NameSet result;
    // The callers in their order, so that of two spellings of a name the set keeps the same one on every run.
    for (const auto* entry : win::InNameOrder(calls_)) {
        result.insert(entry->first);
        result.insert(entry->second.begin(), entry->second.end());
    }
    for (const auto& [caller, callees] : programCalls_) {
        result.insert(caller);
        result.insert(callees.begin(), callees.end());
    }
    return result;
}

bool ProjectCallGraph::Calls(const std::string& caller, const std::string& callee) const {
    auto [entry, added] = reachedFrom_.try_emplace(caller);
    if (added) {
        if (const auto callees = calls_.find(caller); callees != calls_.end()) {
            for (const std::string& name : callees->second)
                Collect(name, entry->second);
        }
    }
    return entry->second.contains(callee);
}

void ProjectCallGraph::Collect(const std::string& name, win::NameHashSet& result) const {
    // A name already in the result has been expanded or is being expanded further up: walking it again would
    // add nothing, and on diamond-shaped graphs would multiply the work with every level.
    if (!result.insert(name).second)
        return;
    if (const auto entry = calls_.find(name); entry != calls_.end()) {
        for (const std::string& callee : entry->second)
            Collect(callee, result);
    }
}

} // namespace analysis
