/*
 * Turns a syntax tree into one line of text by walking it with a visitor. DumpTree makes a dumper
 * and passes it the root; Dump sends each node through Accept to the Visit method of its class,
 * which writes the node's name and fields and calls Dump again for the children. The whole walk
 * appends to one string, so the order of calls is the order of the text. Take moves that string
 * out once the walk is over.
 */
#include "compiler/frontend/tests/TreeDump.h"

#include "compiler/frontend/NodeVisitor.h"
#include "compiler/frontend/SyntaxTree.h"
#include "compiler/frontend/tests/TokenName.h"

#include <charconv>
#include <initializer_list>

namespace frontend::testing {

namespace {

// Each Visit method picks the fields and children of one node class and leaves the layout to
// Write, WriteList or WriteFunction; only VisitProject writes its own. All of them return the node
// they were given, and Dump ignores that result, so the tree stays as it was.
class TreeDumper : public NodeVisitor {
public:
    explicit TreeDumper(bool withPositions) : withPositions_(withPositions) {}

    // Moves the text away, so it is called once, after the last Dump.
    std::string Take() { return std::move(text_); }

    // A missing child takes up a place of its own, so the children after it keep their positions:
    // an if without an else still shows three children, the last one as null.
    void Dump(Node* node) {
        if (!node) {
            Word("null");
            return;
        }
        node->Accept(*this);
    }

    Node* VisitVariableInfo(VariableInfo* node) override {
        return Write(node, "VariableInfo", {Type(node->dataType)}, {node->name.get(), node->initialValue.get()});
    }
    Node* VisitVariableDeclarationList(VariableDeclarationList* node) override {
        return WriteList(node, "VariableDeclarationList");
    }
    Node* VisitVariable(Variable* node) override {
        return Write(node, "Variable", {Type(node->dataType)}, {node->name.get()});
    }
    Node* VisitUnaryOperator(UnaryOperator* node) override {
        return Write(node, "UnaryOperator", {"op=" + TokenText(node->operatorCode), Type(node->dataType)},
                     {node->operand.get()});
    }
    Node* VisitTimerStatement(TimerStatement* node) override {
        return Write(node, "TimerStatement", {"switch=" + TokenText(node->switchCode)}, {node->timer.get()});
    }
    Node* VisitStringConstant(StringConstant* node) override {
        return Write(node, "StringConstant", {Quoted(node->value)}, {});
    }
    Node* VisitStatementList(StatementList* node) override { return WriteList(node, "StatementList"); }
    Node* VisitStatementBlock(StatementBlock* node) override {
        return Write(node, "StatementBlock", {},
                     {node->constants.get(), node->variables.get(), node->statements.get()});
    }
    Node* VisitReturnStatement(ReturnStatement* node) override { return Write(node, "ReturnStatement", {}, {}); }
    Node* VisitRealConstant(RealConstant* node) override {
        char buffer[32];
        // Without a format argument to_chars gives the shortest text that reads back as the same
        // value, whatever the locale; for a double that is at most 24 characters, so the buffer
        // has room. No terminating zero is written, which is why the string is built from the
        // returned end.
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, node->value).ptr;
        return Write(node, "RealConstant", {std::string(buffer, end), Type(node->dataType)}, {});
    }
    // Each of the four kinds of unit gets a pair of parentheses without a name, even when it has
    // no units, so the place of a group tells its kind. A project without units gives (Project ()
    // () () ()).
    Node* VisitProject(Project* node) override {
        Open(node, "Project", {});
        // The braced list needs pointers of one type, so the loop compiles only while the four
        // members share a container type.
        for (const auto* units : {&node->programs, &node->procedures, &node->functions, &node->algoblocks}) {
            Word("(");
            for (const auto& unit : *units) {
                Dump(unit.get());
            }
            text_ += ')';
        }
        text_ += ')';
        return node;
    }
    Node* VisitProgram(Program* node) override {
        return Write(node, "Program", {Quoted(node->sourceName)}, {node->name.get(), node->body.get()});
    }
    Node* VisitProcedureCall(ProcedureCall* node) override {
        return Write(node, "ProcedureCall", {}, {node->callee.get()});
    }
    Node* VisitProcedure(Procedure* node) override {
        return Write(node, "Procedure", {Quoted(node->sourceName)}, {node->name.get(), node->body.get()});
    }
    Node* VisitTamoVariableAttribute(TamoVariableAttribute* node) override {
        return Write(node, "TamoVariableAttribute",
                     {"attribute=" + std::to_string(node->attributeNumber),
                      "vartype=" + std::to_string(node->attributeValueType)},
                     {node->variable.get()});
    }
    // The number stands bare after the kind; the indexed form below has an expression as a child
    // in its place.
    Node* VisitTamoVariable(TamoVariable* node) override {
        return Write(node, "TamoVariable", {"kind=" + TokenText(node->kind), std::to_string(node->number)}, {});
    }
    Node* VisitTamoIndexedVariable(TamoIndexedVariable* node) override {
        return Write(node, "TamoIndexedVariable", {"kind=" + TokenText(node->kind)}, {node->index.get()});
    }
    Node* VisitIntegerConstant(IntegerConstant* node) override {
        return Write(node, "IntegerConstant", {std::to_string(node->value), Type(node->dataType)}, {});
    }
    Node* VisitIfStatement(IfStatement* node) override {
        return Write(node, "IfStatement", {}, {node->condition.get(), node->thenBranch.get(), node->elseBranch.get()});
    }
    Node* VisitIdentifier(Identifier* node) override { return Write(node, "Identifier", {Quoted(node->name)}, {}); }
    Node* VisitFunctionReturnList(FunctionReturnList* node) override { return WriteList(node, "FunctionReturnList"); }
    Node* VisitFunctionInputList(FunctionInputList* node) override { return WriteList(node, "FunctionInputList"); }
    // Both type lists are fields, so they come before the name and the arguments, which are
    // children.
    Node* VisitFunctionCall(FunctionCall* node) override {
        return Write(node, "FunctionCall",
                     {"results=" + Types(node->resultTypes), "arguments=" + Types(node->argumentTypes)},
                     {node->name.get(), node->arguments.get()});
    }
    Node* VisitFunction(Function* node) override { return WriteFunction(node, "Function"); }
    Node* VisitForStatement(ForStatement* node) override {
        return Write(node, "ForStatement", {}, {node->parameters.get(), node->body.get()});
    }
    Node* VisitForParameterVariable(ForParameterVariable* node) override {
        return Write(node, "ForParameterVariable", {}, {node->name.get()});
    }
    Node* VisitForParameterValueList(ForParameterValueList* node) override {
        return WriteList(node, "ForParameterValueList");
    }
    Node* VisitForParameterValue(ForParameterValue* node) override {
        // A single value shows one child and the word "single"; To() is not asked for in that
        // case. A range shows both ends.
        if (node->IsSingleValue()) {
            return Write(node, "ForParameterValue", {"single"}, {node->From()});
        }
        return Write(node, "ForParameterValue", {}, {node->From(), node->To()});
    }
    Node* VisitForParameterList(ForParameterList* node) override { return WriteList(node, "ForParameterList"); }
    Node* VisitForParameter(ForParameter* node) override {
        return Write(node, "ForParameter", {}, {node->values.get(), node->loopVariable.get()});
    }
    Node* VisitEmpty(Empty* node) override { return Write(node, "Empty", {}, {}); }
    Node* VisitConstantInfo(ConstantInfo* node) override {
        return Write(node, "ConstantInfo", {Type(node->dataType)}, {node->name.get(), node->value.get()});
    }
    Node* VisitConstantDeclarationList(ConstantDeclarationList* node) override {
        return WriteList(node, "ConstantDeclarationList");
    }
    Node* VisitBreakStatement(BreakStatement* node) override { return Write(node, "BreakStatement", {}, {}); }
    Node* VisitBinaryOperator(BinaryOperator* node) override {
        return Write(node, "BinaryOperator", {"op=" + TokenText(node->operatorCode), Type(node->dataType)},
                     {node->left.get(), node->right.get()});
    }
    Node* VisitAssignmentStatement(AssignmentStatement* node) override {
        return Write(node, "AssignmentStatement", {}, {node->target.get(), node->value.get()});
    }
    Node* VisitArrayInfo(ArrayInfo* node) override {
        return Write(node, "ArrayInfo", {Type(node->dataType)}, {node->name.get(), node->size.get()});
    }
    Node* VisitArrayElement(ArrayElement* node) override {
        return Write(node, "ArrayElement", {Type(node->dataType)}, {node->arrayName.get(), node->index.get()});
    }
    // An Algoblock is passed on as a Function, so both have the same layout and differ only in the
    // name written.
    Node* VisitAlgoblock(Algoblock* node) override { return WriteFunction(node, "Algoblock"); }

private:
    static std::string Type(int type) { return "type=" + std::to_string(type); }

    // The comma goes before each element but the first: 3 and 4 give [3,4], and an empty list
    // gives [].
    static std::string Types(const std::vector<int>& types) {
        std::string text = "[";
        for (size_t i = 0; i < types.size(); ++i) {
            text += (i ? "," : "") + std::to_string(types[i]);
        }
        return text + "]";
    }

    // The text goes in unchanged between the quotes, so an empty text still shows up as a field.
    static std::string Quoted(const std::string& text) { return '"' + text + '"'; }

    // Appends a word with one blank before it, except at the very start and right after an opening
    // parenthesis. After "(Project" the word "(" gives "(Project (", and a node that follows at
    // once gives "((" with no blank. Closing parentheses bypass this method, so no blank comes
    // before them.
    void Word(const std::string& word) {
        if (!text_.empty() && text_.back() != '(' && text_.back() != ' ') {
            text_ += ' ';
        }
        text_ += word;
    }

    // Writes the start of a node and leaves its parenthesis open: the caller must append the
    // closing one after the children. The name and the positions are appended directly rather than
    // through Word, so they stay joined, as in (Empty@3,7.
    void Open(Node* node, const char* name, std::initializer_list<std::string> fields) {
        Word("(");
        text_ += name;
        if (withPositions_) {
            text_ += '@' + std::to_string(node->pos1) + ',' + std::to_string(node->pos2);
        }
        for (const auto& field : fields) {
            Word(field);
        }
    }

    // The children are borrowed pointers and may be null. They are written in the order given, so
    // the order in a Visit method's list is part of the dump's format, and changing it changes
    // each dump of that class.
    Node* Write(Node* node, const char* name, std::initializer_list<std::string> fields,
                std::initializer_list<Node*> children) {
        Open(node, name, fields);
        for (Node* child : children) {
            Dump(child);
        }
        text_ += ')';
        return node;
    }

    // An empty list gives just its name in parentheses, such as (StatementList), which differs
    // from the null written for a list that is absent.
    Node* WriteList(NodeList* node, const char* name) {
        Open(node, name, {});
        for (const auto& element : node->elements) {
            Dump(element.get());
        }
        text_ += ')';
        return node;
    }

    // Inputs and outputs are lists of their own, so a function lacking one of them shows null in
    // that place.
    Node* WriteFunction(Function* node, const char* name) {
        return Write(node, name, {Quoted(node->sourceName)},
                     {node->name.get(), node->inputs.get(), node->outputs.get(), node->body.get()});
    }

    bool withPositions_;
    // The dump so far; Word looks at its last character to decide on a blank.
    std::string text_;
};

} // namespace

// A null root is allowed and gives the text "null".
std::string DumpTree(Node* node, bool withPositions) {
    TreeDumper dumper(withPositions);
    dumper.Dump(node);
    return dumper.Take();
}

} // namespace frontend::testing
