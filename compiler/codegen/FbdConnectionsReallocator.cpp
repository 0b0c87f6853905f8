/*
 * Walks a project and replaces link lines, recognised by their names, with internal variables. The
 * registry visits the whole project first, so that numbers are chosen with the used ones known.
 * Declarations then leave the tree while their placements go into lines_ and lineArrays_; uses
 * look them up there, so a declaration has to be visited before its uses. For line arrays, the
 * loop body tells the loop's parameter how many values to make. A line that cannot be placed
 * throws, and VisitProject reports the error.
 */
#include "compiler/codegen/FbdConnectionsReallocator.h"

#include "compiler/codegen/NodeNames.h"
#include "compiler/frontend/Error.h"
#include "compiler/frontend/SyntaxTree.h"
#include "compiler/frontend/SystemVariableKind.h"
#include "compiler/frontend/TranslationContext.h"

#include <algorithm>
#include <string_view>

namespace codegen {

using namespace frontend;

namespace {

// A new node takes over the position of the one it replaces, so an error raised on it later still
// points at the source.
template <class T> T* Positioned(T* node, const Node& from) {
    node->pos1 = from.pos1;
    node->pos2 = from.pos2;
    return node;
}

} // namespace

// Bytes are compared, so case counts. "_#FBD_LINE#_7_#FBD_LINE#_" is a line name, "_#FBD_LINE#_7"
// is not.
bool FbdConnectionsReallocator::IsFbdLineName(const std::string& name) {
    const std::string_view marker = LineMarker;
    return name.starts_with(marker) && name.ends_with(marker);
}

int FbdConnectionsReallocator::InternalKind(int dataType, const Node& node) {
    switch (dataType) {
    case DataType::Logical:
        return SystemVariableKind::PL;
    case DataType::Integer16:
        return SystemVariableKind::PTS;
    case DataType::Real32:
        return SystemVariableKind::PV;
    default:
        // Types without an internal kind here, such as String or Real64, cannot be moved; the
        // error carries the position of the declaration.
        throw Error(MessageId::ConnectionReallocationError, node.pos1, node.pos2);
    }
}

uint16_t FbdConnectionsReallocator::Allocate(int kind, const Node& node) {
    // Numbers past the kernels' range would be wrapped or refused at run time: the lines do not fit.
    const uint16_t number = registry_.AllocateNumber(kind);
    if (number == 0 || number > analysis::InternalTamoVariablesRegistery::HighestNumber) {
        throw Error(MessageId::ConnectionReallocationError, node.pos1, node.pos2);
    }
    return number;
}

// registry_ is not emptied along with the names, so what it has recorded holds for the rest of the
// project.
void FbdConnectionsReallocator::Clear() {
    lines_.clear();
    lineArrays_.clear();
    indexingVariables_.clear();
}

Node* FbdConnectionsReallocator::VisitProject(Project* node) {
    node->Accept(registry_);
    try {
        NodeVisitorDefaultImpl::VisitProject(node);
    } catch (const Error& error) {
        ReportError(error);
    }
    Clear();
    return node;
}

Node* FbdConnectionsReallocator::VisitStatementBlock(StatementBlock* node) {
    NodeVisitorDefaultImpl::VisitStatementBlock(node);
    // Placements end with the block, so a line name in a later block cannot resolve to a variable
    // of this one.
    Clear();
    return node;
}

Node* FbdConnectionsReallocator::VisitVariableDeclarationList(VariableDeclarationList* node) {
    for (auto& declaration : node->elements) {
        AcceptChild(declaration, *this);
    }
    // Moved lines come back as null. They are erased after the loop because erasing inside it
    // would invalidate the iteration.
    std::erase(node->elements, nullptr);
    return node;
}

Node* FbdConnectionsReallocator::VisitVariableInfo(VariableInfo* node) {
    const std::string* name = IdentifierName(node->name.get());
    if (name == nullptr || !IsFbdLineName(*name)) {
        return node;
    }
    const int kind = InternalKind(node->dataType, *node);
    lines_[*name] = {kind, Allocate(kind, *node)};
    const auto removed = Adopt(node);
    return nullptr;
}

Node* FbdConnectionsReallocator::VisitArrayInfo(ArrayInfo* node) {
    const std::string* name = IdentifierName(node->name.get());
    const auto* size = NodeCast<const IntegerConstant>(node->size.get());
    if (name == nullptr || size == nullptr || !IsFbdLineName(*name)) {
        return node;
    }
    // Here number is the element count; the internal numbers are allocated in VisitForParameter.
    lineArrays_[*name] = {InternalKind(node->dataType, *node), static_cast<uint16_t>(size->value)};
    const auto removed = Adopt(node);
    return nullptr;
}

Node* FbdConnectionsReallocator::ToTamoVariable(const std::string& name, Node* replaced) {
    const auto line = lines_.find(name);
    if (line == lines_.end()) {
        throw Error(MessageId::ConnectionReallocationError, replaced->pos1, replaced->pos2);
    }
    Node* variable = Positioned(new TamoVariable(line->second.kind, line->second.number), *replaced);
    // The name can be a string inside the replaced node, so the node is given up only after the
    // lookup and the copy of its position.
    const auto removed = Adopt(replaced);
    return variable;
}

Node* FbdConnectionsReallocator::VisitIdentifier(Identifier* node) {
    return IsFbdLineName(node->name) ? ToTamoVariable(node->name, node) : node;
}

Node* FbdConnectionsReallocator::VisitVariable(Variable* node) {
    // An analysed line is a typed variable around the name; the internal variable takes the place of both.
    const std::string* name = IdentifierName(node->name.get());
    return name != nullptr && IsFbdLineName(*name) ? ToTamoVariable(*name, node) : node;
}

Node* FbdConnectionsReallocator::VisitArrayElement(ArrayElement* node) {
    const std::string* array = IdentifierName(node->arrayName.get());
    const auto* index = NodeCast<const ForParameterVariable>(node->index.get());
    const std::string* variable = index != nullptr ? IdentifierName(index->name.get()) : nullptr;
    if (array == nullptr || variable == nullptr || !IsFbdLineName(*array) || !IsFbdLineName(*variable)) {
        return node;
    }
    const auto lineArray = lineArrays_.find(*array);
    if (lineArray == lineArrays_.end()) {
        throw Error(MessageId::ConnectionReallocationError, node->pos1, node->pos2);
    }
    indexingVariables_[*variable] = lineArray->second;
    // The index moves into the new node before the old element is given up, so the loop variable
    // outlives the replacement.
    Node* indexed = Positioned(new TamoIndexedVariable(lineArray->second.kind, std::move(node->index)), *node);
    const auto removed = Adopt(node);
    return indexed;
}

Node* FbdConnectionsReallocator::VisitForStatement(ForStatement* node) {
    // The body first: its accesses tell which loop variables run through line arrays before the values are given.
    AcceptChild(node->body, *this);
    AcceptChild(node->parameters, *this);
    return node;
}

Node* FbdConnectionsReallocator::VisitForParameter(ForParameter* node) {
    const std::string* name = LoopVariableName(node->loopVariable.get());
    const auto indexing = name != nullptr ? indexingVariables_.find(*name) : indexingVariables_.end();
    if (indexing == indexingVariables_.end()) {
        return node;
    }
    // One value is made per element, since free numbers need not be consecutive: an array of 3 may
    // get 4, 5 and 9. The list takes the place of the loop's own values only after a number was
    // found for each element.
    auto values = std::make_unique<ForParameterValueList>();
    Positioned(values.get(), *node);
    for (uint16_t i = 0; i < indexing->second.number; ++i) {
        auto number = std::make_unique<IntegerConstant>(Allocate(indexing->second.kind, *node), DataType::None);
        Positioned(number.get(), *node);
        auto value = std::make_unique<ForParameterValue>(std::move(number));
        Positioned(value.get(), *node);
        values->AppendToNodeList(std::move(value));
    }
    node->values = std::move(values);
    return node;
}

} // namespace codegen
