/*
 * Turns expression nodes into source text by visiting them: a visit appends its own signs and lets
 * nested nodes append theirs through Write. All text passes through Append, which adds the
 * indentation at line starts. The output grows in one buffer, so a writer meant for one operand
 * has to be fresh or cleared first.
 */
#include "compiler/frontend/ExpressionTextWriter.h"

#include "compiler/frontend/OperatorCode.h"
#include "compiler/frontend/RealText.h"
#include "compiler/frontend/SyntaxTree.h"
#include "compiler/frontend/SystemVariableKind.h"

namespace frontend {

namespace {

std::string_view OperatorSign(int code) {
    switch (code) {
    case OperatorCode::Plus:
        return "+";
    case OperatorCode::Minus:
        return "-";
    case OperatorCode::Multiply:
        return "*";
    case OperatorCode::Divide:
        return "/";
    case OperatorCode::Less:
        return "<";
    case OperatorCode::Greater:
        return ">";
    case OperatorCode::Equal:
        return "=";
    case OperatorCode::NotEqual:
        return "#";
    case OperatorCode::LessOrEqual:
        return "<=";
    case OperatorCode::GreaterOrEqual:
        return ">=";
    case OperatorCode::And:
        return "&";
    case OperatorCode::Or:
        return "|";
    case OperatorCode::ExclusiveOr:
        return "^";
    default:
        // An unknown code leaves just the two spaces between the operands.
        return "";
    }
}

std::string_view Prefix(int kind) {
    static constexpr std::string_view prefixes[] = {"ва", "ав", "рв", "вд", "дв", "пв", "пц", "пл", "тс", "тм", "тч"};
    // The table must follow the numeric order of the kinds from VA on: VA gives index 0 and the
    // first prefix, VA + 3 the fourth. A kind outside it gives no prefix.
    const int index = kind - SystemVariableKind::VA;
    return index >= 0 && index < static_cast<int>(std::size(prefixes)) ? prefixes[index] : "";
}

} // namespace

void ExpressionTextWriter::Clear() {
    // The level stays as it is here, because the next Append finds the output empty and resets it.
    output_.clear();
}

void ExpressionTextWriter::Append(std::string_view text) {
    if (output_.empty()) {
        // An Indent called before the first text therefore has no effect.
        indentLevel_ = 0;
    }
    // A line is indented when its first character comes, so a text is appended a line at a time.
    while (!text.empty()) {
        if (!output_.empty() && output_.back() == '\n') {
            output_.append(static_cast<std::size_t>(2 * indentLevel_), ' ');
        }
        // Most texts are a name or a sign of a few characters, too short for a search function to pay.
        std::size_t length = 0;
        // The line break is counted in the length. At level 1, a text of a, a break and b goes out
        // as a with its break, then two spaces and b.
        while (length < text.size() && text[length++] != '\n') {
        }
        output_.append(text.data(), length);
        text.remove_prefix(length);
    }
}

void ExpressionTextWriter::Write(Node* node) {
    if (node != nullptr) {
        node->Accept(*this);
    }
}

void ExpressionTextWriter::WriteSeparated(NodeList& list) {
    for (std::size_t i = 0; i < list.elements.size(); ++i) {
        // A null element still gets its separator, so the others keep their places: a, null, b
        // gives "a, , b".
        if (i != 0) {
            Append(", ");
        }
        Write(list.elements[i].get());
    }
}

void ExpressionTextWriter::Indent() {
    ++indentLevel_;
}

void ExpressionTextWriter::Outdent() {
    // A negative level would become a huge count when Append casts it to size_t.
    if (indentLevel_ != 0) {
        --indentLevel_;
    }
}

Node* ExpressionTextWriter::VisitFunctionInputList(FunctionInputList* node) {
    Append("(");
    WriteSeparated(*node);
    Append(")");
    return node;
}

Node* ExpressionTextWriter::VisitFunctionReturnList(FunctionReturnList* node) {
    Append("(");
    WriteSeparated(*node);
    Append(")");
    return node;
}

// Only opens the parenthesis: the left operand has to be written between this call and
// LeaveBinaryOperator, which adds the rest. a + b * c comes out as (a + (b * c)).
void ExpressionTextWriter::EnterBinaryOperator(BinaryOperator*) {
    Append("(");
}

Node* ExpressionTextWriter::LeaveBinaryOperator(BinaryOperator* node) {
    Append(" ");
    Append(OperatorSign(node->operatorCode));
    Append(" ");
    Write(node->right.get());
    Append(")");
    return node;
}

Node* ExpressionTextWriter::VisitUnaryOperator(UnaryOperator* node) {
    Append("(");
    if (node->operatorCode == OperatorCode::Not) {
        Append("!");
    } else if (node->operatorCode == OperatorCode::Minus) {
        Append("-");
    }
    Write(node->operand.get());
    Append(")");
    return node;
}

Node* ExpressionTextWriter::VisitIdentifier(Identifier* node) {
    Append(node->name);
    return node;
}

Node* ExpressionTextWriter::VisitArrayElement(ArrayElement* node) {
    Write(node->arrayName.get());
    Append("[");
    Write(node->index.get());
    Append("]");
    return node;
}

Node* ExpressionTextWriter::VisitIntegerConstant(IntegerConstant* node) {
    Append(std::to_string(node->value));
    return node;
}

Node* ExpressionTextWriter::VisitRealConstant(RealConstant* node) {
    Append(RealText::WithPoint(node->value));
    return node;
}

Node* ExpressionTextWriter::VisitStringConstant(StringConstant* node) {
    Append("\"");
    Append(node->value);
    Append("\"");
    return node;
}

Node* ExpressionTextWriter::VisitTamoVariable(TamoVariable* node) {
    Append(Prefix(node->kind));
    Append(std::to_string(node->number));
    return node;
}

Node* ExpressionTextWriter::VisitTamoIndexedVariable(TamoIndexedVariable* node) {
    Append(Prefix(node->kind));
    Append("[");
    Write(node->index.get());
    Append("]");
    return node;
}

// Variable 5 of kind VA with attribute 3 gives ва5.а3.
Node* ExpressionTextWriter::VisitTamoVariableAttribute(TamoVariableAttribute* node) {
    Write(node->variable.get());
    Append(".а");
    Append(std::to_string(node->attributeNumber));
    return node;
}

} // namespace frontend
