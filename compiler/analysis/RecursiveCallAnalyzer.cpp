/*
 * Works in two phases. The walk of the project first fills calls_ with one entry per unit, holding
 * each called name and where the call stands; RecordUnit chooses the entry and RecordCall adds to
 * it. Then Search follows those entries from each program. Both phases report trouble by throwing
 * Error, and VisitProject catches it around both, so the first error ends the analysis with one
 * message.
 */
#include "compiler/analysis/RecursiveCallAnalyzer.h"

#include "compiler/analysis/CallGraphName.h"
#include "compiler/frontend/Error.h"
#include "compiler/frontend/Function.h"
#include "compiler/frontend/FunctionCall.h"
#include "compiler/frontend/ProcedureCall.h"
#include "compiler/frontend/Program.h"
#include "compiler/frontend/Project.h"
#include "compiler/frontend/TranslationContext.h"

namespace analysis {

using namespace frontend;

namespace {

void SetCurrentFileName(const std::string& sourceName) {
    if (TranslationContext* context = TranslationContext::Active())
        context->SetCurrentFileName(sourceName);
}

} // namespace

Node* RecursiveCallAnalyzer::VisitProject(Project* node) {
    try {
        NodeVisitorDefaultImpl::VisitProject(node);
        // The search waits for the whole walk, since a unit may call one whose entry is made
        // later.
        for (const std::unique_ptr<Node>& unit : node->programs) {
            const auto* program = NodeCast<const Program>(unit.get());
            if (program == nullptr)
                throw Error(MessageId::RecursionSearchError, unit ? unit->pos1 : Message::NoPosition,
                            unit ? unit->pos2 : Message::NoPosition);
            Search(CallGraphName(program->name.get(), MessageId::RecursionSearchError));
        }
    } catch (const Error& error) {
        ReportError(error);
    }
    return node;
}

Node* RecursiveCallAnalyzer::VisitProgram(Program* node) {
    RecordUnit(node->sourceName, node->name);
    AcceptChild(node->body, *this);
    return node;
}

Node* RecursiveCallAnalyzer::VisitProcedure(Procedure* node) {
    RecordUnit(node->sourceName, node->name);
    AcceptChild(node->body, *this);
    return node;
}

Node* RecursiveCallAnalyzer::VisitFunction(Function* node) {
    RecordUnit(node->sourceName, node->name);
    AcceptChild(node->inputs, *this);
    AcceptChild(node->outputs, *this);
    AcceptChild(node->body, *this);
    return node;
}

Node* RecursiveCallAnalyzer::VisitFunctionCall(FunctionCall* node) {
    AcceptChild(node->name, *this);
    // Arguments are visited as well, so in F(G(x)) both F and G count as callees of the current
    // unit.
    RecordCall(node->name.get());
    AcceptChild(node->arguments, *this);
    return node;
}

Node* RecursiveCallAnalyzer::VisitProcedureCall(ProcedureCall* node) {
    AcceptChild(node->callee, *this);
    RecordCall(node->callee.get());
    return node;
}

void RecursiveCallAnalyzer::RecordUnit(const std::string& sourceName, std::unique_ptr<Node>& name) {
    SetCurrentFileName(sourceName);
    currentSource_ = sourceName;
    AcceptChild(name, *this);
    // Creates the entry even for a unit without calls. RecordCall writes through this pointer, so
    // a unit must be recorded before its body is visited.
    currentCalls_ = &calls_[CallGraphName(name.get(), MessageId::RecursionSearchError)];
}

void RecursiveCallAnalyzer::RecordCall(const Node* callee) {
    const std::string& name = CallGraphName(callee, MessageId::RecursionSearchError);
    // Of several calls to one name the last site is kept, and a cycle is reported there.
    currentCalls_->insert_or_assign(name, CallSite{currentSource_, callee->pos1, callee->pos2});
}

// Depth first; a unit met again on its own path closes a cycle. Finished units are not entered again: nothing
// they reach can be on a later path without having been searched from them already, so the work stays linear
// in the size of the graph and the first cycle found is the one the full walk would find.
void RecursiveCallAnalyzer::Search(const std::string& name) {
    if (finished_.contains(name))
        return;
    onPath_.emplace(name, path_.size());
    path_.push_back(name);
    // A name without an entry, such as a library function, ends the path here.
    if (const auto entry = calls_.find(name); entry != calls_.end()) {
        for (const auto& [callee, site] : entry->second) {
            if (const auto first = onPath_.find(callee); first != onPath_.end()) {
                std::string chain;
                // With the path P, A, B and a call of A in B, first->second is 1, so the chain
                // starts at A and leaves out P.
                for (std::size_t index = first->second; index < path_.size(); ++index)
                    chain += path_[index] + "->";
                chain += callee;
                // After the walk the current file is that of the unit visited last, so it is set
                // to the caller's file before the error is made.
                SetCurrentFileName(site.sourceName);
                throw Error(MessageId::RecursiveCall, site.pos1, site.pos2, chain);
            }
            Search(callee);
        }
    }
    path_.pop_back();
    onPath_.erase(name);
    finished_.insert(name);
}

} // namespace analysis
