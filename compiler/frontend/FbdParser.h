#pragma once
// Turns one scheme file into one unit of the project: elements are translated block by block in the order of
// their execution numbers, and values travel along the lines either inside the tree or through generated link
// variables whose names tell the producing element and contact.

#include "compiler/frontend/FbdElement.h"
#include "compiler/frontend/MessageId.h"

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace frontend {

class FbdDocumentReader;
class ForParameterList;
class Node;
class NodeFactory;
class StatementBlock;
class StatementList;

class FbdParser : public FbdElementVisitor {
public:
    // Raised by an element's translation; it ends the file.
    struct ElementError {
        MessageId id;
        int32_t kind;
        int32_t element;
    };

    // Raised when blocks or calls nest deeper than a translated unit may: a damaged or hostile scheme, refused as
    // a scheme whose tables cannot be read is, with the reason.
    struct NestingError {};

    // The deepest nesting of blocks in blocks, and of calls taking calls as arguments, that a scheme may have.
    static constexpr int32_t MaxNesting = 1000;

    FbdParser() = default;
    FbdParser(const FbdParser&) = delete;
    FbdParser& operator=(const FbdParser&) = delete;

    // True when the unit was added to the factory's project.
    bool ParseFile(const std::string& path, NodeFactory& nodeFactory);

#define FRONTEND_FBD_DECLARE_VISIT(Class) Node* Visit##Class(Class* element) override;
    FRONTEND_FBD_ELEMENT_CLASSES(FRONTEND_FBD_DECLARE_VISIT)
#undef FRONTEND_FBD_DECLARE_VISIT

    // The names of link variables, shared with the debugger's display of values.
    std::string MakeOutputLineName(int32_t kind, int32_t id, int32_t pin) const;
    std::string MakeInputLineName(int32_t kind, int32_t id, int32_t pin) const;
    std::string MakeIndexedOutputLineName(int32_t kind, int32_t id, int32_t pin) const;
    std::string MakeIndexedInputLineName(int32_t kind, int32_t id, int32_t pin) const;

    static Node* ParseMessageText(const std::string& text, NodeFactory& factory);
    static Node* ParseExpressionText(const std::string& text, bool real, NodeFactory& factory);

private:
    struct ArrayVariable {
        int type;
        int32_t size;
    };

    std::string LineName(int32_t kind, int32_t id, std::string_view side, int32_t pin, bool indexed) const;
    StatementList* BuildStatementList(int32_t ownerKind, int32_t ownerId, int32_t section);
    // Error 83 unless a line from an existing element enters input 1.
    void RequireEnablingLine(const FbdElement& element) const;
    StatementBlock* BuildBody(FbdDocumentReader& reader);
    FbdElement* FindElement(int32_t kind, int32_t id) const;
    bool IsConnected(const FbdElement& element) const;
    bool HasOutgoingLine(const FbdElement& element) const;
    void Fail(MessageId id, const FbdElement& element) const;
    void ClearState();
    void IndexConnections();
    // The first line into the input, or null.
    const FbdConnectionInfo* LineInto(const FbdElement& element, int32_t pin) const;
    // Hands a value to a consumer not yet translated; `depth` is how deeply calls nest in it.
    void Park(const std::string& name, Node* value, int32_t depth);

    // Value routing along the lines.
    Node* GetInputOperand(FbdElement& element, int32_t pin);
    Node* DeliverOutputs(FbdElement& element, Node* value);
    Node* DeliverSingleOutput(FbdElement& element, Node* value);
    Node* DeliverSeveralOutputs(FbdElement& element, Node* value);
    bool IsBackwardLine(const FbdConnectionInfo& line) const;
    Node* OperandFromSource(const FbdConnectionInfo& line);
    Node* OperandFromDestination(const FbdConnectionInfo& line);
    // The lines leaving the output that end at an existing element, in line order.
    std::vector<const FbdConnectionInfo*> CollectOutgoingLines(int32_t kind, int32_t id, int32_t pin) const;
    int CommonInputType(const std::vector<const FbdConnectionInfo*>& lines) const;
    Node* Negated(Node* value, bool negate);
    Node* LinkTarget(const std::string& name, const std::string& indexName);
    bool IsOperandElement(FbdElement& element);
    Node* MakeOperand(FbdElement& element);
    Node* Guarded(FbdElement& element, Node* statement);
    Node* Stamp(Node* node, const FbdElement& element, std::initializer_list<const Node*> keep);
    Node* TranslateMessage(FbdElement& element, Node* call);
    Node* MessageCall(const char* function, std::initializer_list<Node*> head, FbdElement& element);

    NodeFactory* factory = nullptr;
    FbdConnectionList connections;
    FbdElementMap elements;
    std::string schemeName;
    std::multimap<std::string, Node*> pendingValues;
    std::map<std::string, int> linkVariables;
    std::map<std::string, int> feedbackVariables;
    std::map<std::string, ArrayVariable> arrayVariables;
    std::vector<std::map<std::string, std::string>> loopScopes;
    std::vector<ForParameterList*> parameterLists;
    int32_t parameterCount = 0;

    // The elements of each block section (owner kind, owner number, section) in element order, once the
    // execution-order frames are flattened.
    std::map<std::tuple<int32_t, int32_t, int32_t>, std::vector<FbdElement*>> sections;
    // The lines by the inputs they enter (the first line of each) and by the elements they leave and enter, each
    // in line order: a diagram of many elements is translated without searching all lines for every input.
    std::map<std::tuple<int32_t, int32_t, int32_t>, const FbdConnectionInfo*> firstLineInto;
    std::map<FbdElementKey, std::vector<const FbdConnectionInfo*>> linesFrom;
    std::map<FbdElementKey, std::vector<const FbdConnectionInfo*>> linesInto;
    // How deeply calls nest in each parked value, and the deepest value the element being translated took: a chain
    // of blocks each feeding the next would otherwise build a tree too deep for the passes that walk it.
    std::map<const Node*, int32_t> parkedDepths;
    int32_t deepestOperand = 0;
    int32_t blockDepth = 0;
};

} // namespace frontend
