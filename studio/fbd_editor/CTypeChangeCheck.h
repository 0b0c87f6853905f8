#pragma once
// Brings the types of a scheme's variable, constant, function and expression elements in line with the declarations
// and finds the lines whose contacts no longer fit; names them in a question, and when the engineer agrees deletes
// them and writes the types changed to the scheme's rows. When he cancels, the scheme stays as it was. The check
// closes no undo step of its own: it follows a change made elsewhere, which no undo of the diagram takes back, so
// each undo of the diagram takes back an edit of the diagram and the check's changes are made again after it.

#include "studio/project/ProjectUnitInterfaces.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace studio {

class CFBDEditorDoc;
class CFBDElement;
class CFBDConnection;
class TypeCheckProject;
struct FbdTypeCheckState;

class CTypeChangeCheck {
public:
    CTypeChangeCheck(CFBDEditorDoc& document, TypeCheckProject& project, FbdTypeCheckState& view);

    void Run();
    // After an undo or a redo, which may bring back elements of the types before a change the engineer agreed to
    // (the file is due no check): they take the declared types and the lines that no longer fit go, with no
    // question and no step of their own, so that the steps undone can still be redone. A file still due a check
    // is left to it.
    void Follow();

    bool CheckVariable(CFBDElement& element);
    bool CheckVariableDA(CFBDElement& element);
    bool CheckConstant(CFBDElement& element);
    bool CheckFunction(CFBDElement& element);
    bool CheckAlgoblock(CFBDElement& element);
    bool CheckExpression(CFBDElement& element);
    void CheckConnections();
    static std::string DescribeConnection(const CFBDConnection& line);

    const std::set<std::string>& LostLinks() const { return lostLinks_; }

private:
    // A declared name with the keyword store's code of its type.
    struct Declared {
        std::string name;
        std::int32_t type;
    };

    void CheckElements();
    void CollectDeclarations();
    void CollectDeclared();
    // The applying pass: the types changed and the lines that lose their link deleted.
    void Apply();
    // Gives the element the type of the first declaration of its name when that type differs from its own.
    bool Retype(CFBDElement& element, const std::string& name, std::int32_t type, const std::vector<Declared>& list);
    bool CheckUnitCall(CFBDElement& element, const std::vector<Declaration>* inputs,
                       const std::vector<Declaration>* outputs);
    // Notes the element's types before the first change of them.
    void Remember(CFBDElement& element);
    void Changed(CFBDElement& element);
    // Whether the line's contacts may stay joined: types the converter allows, and for the lines of elements
    // whose types changed, on an older platform, equal ones.
    bool Fits(const CFBDConnection& line, bool changedTypes) const;
    void Delete(CFBDConnection& line);
    // What the checking pass changed goes back as it was.
    void RestoreTypes();
    // The changed types written to the scheme's rows, and the document marked modified when anything changed.
    void WriteChanged();
    // The element's lines, judged as lines of a changed type when the flag says so (for any of their ends).
    void AddCandidates(const CFBDElement& element, bool changedTypes);

    CFBDEditorDoc& document_;
    TypeCheckProject& project_;
    FbdTypeCheckState& view_;
    bool applying_ = false;
    bool deleted_ = false;
    std::set<std::string> lostLinks_;
    // The candidate lines by id, each with whether a type at one of its ends changed.
    std::map<std::int32_t, bool> candidates_;
    std::set<const CFBDElement*> changed_;
    // Each type changed with the one it had before, in the order of the changes.
    struct FormerType {
        CFBDElement* element;
        std::int32_t valueType;
        std::vector<std::int32_t> inputs;
        std::vector<std::int32_t> outputs;
    };
    std::vector<FormerType> former_;
    std::vector<Declared> variables_;
    std::vector<Declared> arrayVariables_;
    std::vector<Declared> constants_;
};

} // namespace studio
