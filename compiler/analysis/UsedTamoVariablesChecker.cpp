/*
 * Checks system variables in two stages. VisitProject first walks the programs, which checks their
 * bodies and fills checkedPrograms_; from these names the call graph yields reachableUnits_, and
 * only then are procedures, functions and algoblocks visited, each entering its body only if its
 * name is in that set. Both kinds of variable visit end in Check, which asks the database and
 * reports what is missing.
 */
#include "compiler/analysis/UsedTamoVariablesChecker.h"

#include "compiler/analysis/ServerDb.h"
#include "compiler/analysis/SystemVariablePrefix.h"
#include "compiler/frontend/Error.h"
#include "compiler/frontend/SyntaxTree.h"
#include "compiler/frontend/SystemVariableKind.h"
#include "compiler/frontend/TranslationContext.h"

#include <utility>

namespace analysis {

using namespace frontend;

namespace {

const std::string& UnitName(const Node* name, const Node& unit) {
    const auto* identifier = NodeCast<const Identifier>(name);
    if (identifier == nullptr)
        throw Error(MessageId::SyntaxError, unit.pos1, unit.pos2);
    return identifier->name;
}

} // namespace

UsedTamoVariablesChecker::UsedTamoVariablesChecker(SysDatabase& database, std::string programName)
    : database_(database), programName_(std::move(programName)) {}

Node* UsedTamoVariablesChecker::VisitProject(Project* node) {
    try {
        // Programs have to come first: with checkedPrograms_ still empty, no unit would count as
        // reachable.
        for (std::unique_ptr<Node>& program : node->programs)
            AcceptChild(program, *this);
        const ProjectCallGraph callGraph(*node);
        for (const std::string& program : checkedPrograms_) {
            const ProjectCallGraph::NameSet reached = callGraph.Reached(program);
            reachableUnits_.insert(reached.begin(), reached.end());
        }
        for (auto* units : {&node->procedures, &node->functions, &node->algoblocks}) {
            for (std::unique_ptr<Node>& unit : *units)
                AcceptChild(unit, *this);
        }
    } catch (const Error& error) {
        // An Error thrown during the walk ends it for the whole project, whereas a missing
        // variable is only reported and the walk continues.
        ReportError(error);
    }
    // Runs after an error as well, so loop values and reachable names do not carry over into
    // another walk.
    ClearLoopValues();
    reachableUnits_.clear();
    return node;
}

const std::string& UsedTamoVariablesChecker::EnterUnit(const Node& unit, const std::string& sourceName,
                                                       std::unique_ptr<Node>& name) {
    // Set before the name is examined, so that a SyntaxError thrown for it names the file of this
    // unit.
    if (TranslationContext* context = TranslationContext::Active())
        context->SetCurrentFileName(sourceName);
    AcceptChild(name, *this);
    // The reference points into the tree and lives as long as the Identifier node.
    return UnitName(name.get(), unit);
}

Node* UsedTamoVariablesChecker::VisitProgram(Program* node) {
    // The name is read even for a program the filter excludes, so a malformed name there still
    // raises the error.
    const std::string& name = EnterUnit(*node, node->sourceName, node->name);
    if (programName_.empty() || programName_ == name) {
        checkedPrograms_.insert(name);
        AcceptChild(node->body, *this);
    }
    return node;
}

Node* UsedTamoVariablesChecker::VisitProcedure(Procedure* node) {
    if (reachableUnits_.contains(EnterUnit(*node, node->sourceName, node->name)))
        AcceptChild(node->body, *this);
    return node;
}

Node* UsedTamoVariablesChecker::VisitFunction(Function* node) {
    if (reachableUnits_.contains(EnterUnit(*node, node->sourceName, node->name))) {
        AcceptChild(node->inputs, *this);
        AcceptChild(node->outputs, *this);
        AcceptChild(node->body, *this);
    }
    return node;
}

Node* UsedTamoVariablesChecker::VisitTamoVariable(TamoVariable* node) {
    Check(node->kind, node->number, *node);
    return node;
}

Node* UsedTamoVariablesChecker::VisitTamoIndexedVariable(TamoIndexedVariable* node) {
    AcceptChild(node->index, *this);
    // An index without known loop values is not checked. With the values 1, 2 and 3 and only
    // number 2 missing, one error appears, at this node and with number 2.
    if (const std::set<int>* values = LoopValuesOf(node->index.get())) {
        for (const int value : *values)
            Check(node->kind, value, *node);
    }
    return node;
}

void UsedTamoVariablesChecker::Check(int kind, int number, const Node& at) {
    if (kind < SystemVariableKind::VA || kind > SystemVariableKind::DV)
        return;
    // Token kinds are consecutive from VA, while the database counts from 1: VA gives 1, and the
    // kind two after it gives 3.
    const int prefixKind = kind - SystemVariableKind::VA + SysDatabase::FirstPrefixKind;
    if (database_.Exists(prefixKind, static_cast<std::uint32_t>(number)))
        return;
    // The concrete class of the database decides which message is used; any class other than
    // ServerDb gets the controller message.
    const MessageId id = dynamic_cast<const ServerDb*>(&database_) != nullptr ? MessageId::MissingInServerDb
                                                                              : MessageId::MissingInControllerDb;
    ReportError(Error(id, at.pos1, at.pos2, PrefixOf(kind), number));
}

} // namespace analysis
