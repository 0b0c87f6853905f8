/*
 * Walks the units of a project and records the operands each one uses. VisitUnit selects the set
 * of the current unit, the declaration visits collect local names, and the operand visits pass
 * matching nodes to Record. A declaration must be visited before its uses, because a name is
 * compared with what has been collected so far.
 */
#include "compiler/analysis/UnitVarAccessAnalyzer.h"

#include "compiler/frontend/ExpressionTextWriter.h"
#include "compiler/frontend/ProjectSettings.h"
#include "compiler/frontend/SyntaxTree.h"

namespace analysis {

using namespace frontend;

namespace {

const std::string* IdentifierText(const Node* node) {
    const auto* identifier = NodeCast<const Identifier>(node);
    return identifier == nullptr ? nullptr : &identifier->name;
}

} // namespace

UnitVarAccessAnalyzer::UnitVarAccessAnalyzer(AccessMap& result, const ProjectSettings& settings)
    : result_(result), settings_(settings) {}

template <class Walk> Node* UnitVarAccessAnalyzer::VisitUnit(Node* unit, const Node* name, Walk walk) {
    const std::string* text = IdentifierText(name);
    if (text == nullptr) {
        return unit;
    }
    // The lookup creates the entry, so a unit without accesses still appears; units with equal
    // names add to the same set. The pointer is valid only for this walk and is reset after it.
    currentUnit_ = &result_[*text];
    walk();
    currentUnit_ = nullptr;
    return unit;
}

Node* UnitVarAccessAnalyzer::VisitProgram(Program* node) {
    return VisitUnit(node, node->name.get(), [&] { NodeVisitorDefaultImpl::VisitProgram(node); });
}

Node* UnitVarAccessAnalyzer::VisitProcedure(Procedure* node) {
    return VisitUnit(node, node->name.get(), [&] { NodeVisitorDefaultImpl::VisitProcedure(node); });
}

Node* UnitVarAccessAnalyzer::VisitFunction(Function* node) {
    return VisitUnit(node, node->name.get(), [&] { NodeVisitorDefaultImpl::VisitFunction(node); });
}

Node* UnitVarAccessAnalyzer::VisitStatementBlock(StatementBlock* node) {
    NodeVisitorDefaultImpl::VisitStatementBlock(node);
    // Cleared after the walk, because the statements inside are matched against these names. Names
    // left behind would count as locals of the next unit.
    localVariables_.clear();
    localArrays_.clear();
    return node;
}

Node* UnitVarAccessAnalyzer::VisitVariableInfo(VariableInfo* node) {
    if (const std::string* name = IdentifierText(node->name.get())) {
        localVariables_.insert(*name);
    }
    return NodeVisitorDefaultImpl::VisitVariableInfo(node);
}

Node* UnitVarAccessAnalyzer::VisitArrayInfo(ArrayInfo* node) {
    if (const std::string* name = IdentifierText(node->name.get())) {
        localArrays_.insert(*name);
    }
    return NodeVisitorDefaultImpl::VisitArrayInfo(node);
}

Node* UnitVarAccessAnalyzer::VisitVariable(Variable* node) {
    const std::string* name = IdentifierText(node->name.get());
    // A name that is neither declared so far nor known to the project is passed over without a
    // message.
    if (name != nullptr && (localVariables_.contains(*name) || settings_.Variables().contains(*name))) {
        Record(*node);
    }
    return node;
}

Node* UnitVarAccessAnalyzer::VisitArrayElement(ArrayElement* node) {
    const std::string* name = IdentifierText(node->arrayName.get());
    if (name != nullptr && (localArrays_.contains(*name) || settings_.Arrays().contains(*name))) {
        // The element is recorded whole, with its index as part of one text.
        Record(*node);
    }
    return node;
}

Node* UnitVarAccessAnalyzer::VisitTamoVariable(TamoVariable* node) {
    Record(*node);
    return node;
}

Node* UnitVarAccessAnalyzer::VisitTamoIndexedVariable(TamoIndexedVariable* node) {
    Record(*node);
    return node;
}

Node* UnitVarAccessAnalyzer::VisitTamoVariableAttribute(TamoVariableAttribute* node) {
    Record(*node);
    return node;
}

void UnitVarAccessAnalyzer::Record(Node& operand) {
    // Operands met outside a unit belong to no entry.
    if (currentUnit_ == nullptr) {
        return;
    }
    ExpressionTextWriter source;
    operand.Accept(source);
    // The test covers the whole text, so an array element with a '#' only in its index is dropped
    // too. For texts differing in case, the set keeps the spelling met first.
    if (source.Text().find('#') == std::string::npos) {
        currentUnit_->insert(source.Text());
    }
}

} // namespace analysis
