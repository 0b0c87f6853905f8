#pragma once
// The old run-time systems (codes 1 and 2) have no storage for the link lines of function-block diagrams, which
// the diagram reader declares as local variables and arrays named with a marker. This pass moves every such line
// into an internal variable that the project does not use yet, and a data array of lines into the internal
// variables that its loop variable runs through.

#include "compiler/analysis/InternalTamoVariablesRegistery.h"
#include "compiler/frontend/NodeVisitorDefaultImpl.h"

#include <cstdint>
#include <map>
#include <string>

namespace codegen {

class FbdConnectionsReallocator : public frontend::NodeVisitorDefaultImpl {
public:
    static constexpr const char* LineMarker = "_#FBD_LINE#_";

    // Whether a name begins and ends with the marker (the marker alone counts).
    static bool IsFbdLineName(const std::string& name);

    frontend::Node* VisitVariableInfo(frontend::VariableInfo* node) override;
    frontend::Node* VisitVariableDeclarationList(frontend::VariableDeclarationList* node) override;
    frontend::Node* VisitVariable(frontend::Variable* node) override;
    frontend::Node* VisitStatementBlock(frontend::StatementBlock* node) override;
    frontend::Node* VisitProject(frontend::Project* node) override;
    frontend::Node* VisitIdentifier(frontend::Identifier* node) override;
    frontend::Node* VisitForStatement(frontend::ForStatement* node) override;
    frontend::Node* VisitForParameter(frontend::ForParameter* node) override;
    frontend::Node* VisitArrayInfo(frontend::ArrayInfo* node) override;
    frontend::Node* VisitArrayElement(frontend::ArrayElement* node) override;

private:
    struct Placement {
        int kind;
        uint16_t number;
    };

    static int InternalKind(int dataType, const frontend::Node& node);
    uint16_t Allocate(int kind, const frontend::Node& node);
    frontend::Node* ToTamoVariable(const std::string& name, frontend::Node* replaced);
    void Clear();

    analysis::InternalTamoVariablesRegistery registry_;
    // Line name to its internal variable.
    std::map<std::string, Placement> lines_;
    // Line array name to its kind and element count (number).
    std::map<std::string, Placement> lineArrays_;
    // Loop variable indexing a line array to that array's kind and element count.
    std::map<std::string, Placement> indexingVariables_;
};

} // namespace codegen
