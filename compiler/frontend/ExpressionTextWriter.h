#pragma once
// Writes expressions and operands back as source text: Russian prefixes, every operator expression in its own
// parentheses, reals with their decimal point. The regenerated sources build on it, and the analyses that name an
// operand by its text use it alone.

#include "compiler/frontend/NodeList.h"
#include "compiler/frontend/NodeVisitorDefaultImpl.h"

#include <string>
#include <string_view>

namespace frontend {

class ExpressionTextWriter : public NodeVisitorDefaultImpl {
public:
    // Adds text to the output; the first character after each line break gets the indentation of the level.
    void Append(std::string_view text);
    // The text written so far; after one operand node has accepted a fresh writer, that operand's text.
    const std::string& Text() const { return output_; }

    Node* VisitUnaryOperator(UnaryOperator* node) override;
    Node* VisitStringConstant(StringConstant* node) override;
    Node* VisitRealConstant(RealConstant* node) override;
    Node* VisitTamoVariableAttribute(TamoVariableAttribute* node) override;
    Node* VisitTamoVariable(TamoVariable* node) override;
    Node* VisitTamoIndexedVariable(TamoIndexedVariable* node) override;
    Node* VisitIntegerConstant(IntegerConstant* node) override;
    Node* VisitIdentifier(Identifier* node) override;
    Node* VisitFunctionReturnList(FunctionReturnList* node) override;
    Node* VisitFunctionInputList(FunctionInputList* node) override;
    void EnterBinaryOperator(BinaryOperator* node) override;
    Node* LeaveBinaryOperator(BinaryOperator* node) override;
    Node* VisitArrayElement(ArrayElement* node) override;

protected:
    void Clear();
    void Write(Node* node);
    void WriteSeparated(NodeList& list);
    void Indent();
    void Outdent();

private:
    std::string output_;
    int indentLevel_ = 0;
};

} // namespace frontend
