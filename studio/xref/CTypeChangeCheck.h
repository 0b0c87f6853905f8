#pragma once
// Brings the types of a scheme's variable, constant, function and expression elements in line with the declarations
// and finds the lines whose contacts no longer fit; names them in a question, and deletes them when the engineer
// agrees. The types changed are written to the scheme as one undo step, whatever the answer.

#include "studio/project/ProjectUnitInterfaces.h"

#include <cstdint>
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
    void CollectDeclared();
    // Gives the element the type of the first declaration of its name whose type differs from its own.
    bool Retype(CFBDElement& element, const std::string& name, std::int32_t type, const std::vector<Declared>& list);
    bool CheckUnitCall(CFBDElement& element, const std::vector<Declaration>* inputs,
                       const std::vector<Declaration>* outputs);
    void Changed(CFBDElement& element);
    void AddCandidates(const CFBDElement& element);

    CFBDEditorDoc& document_;
    TypeCheckProject& project_;
    FbdTypeCheckState& view_;
    bool applying_ = false;
    std::set<std::string> lostLinks_;
    std::set<std::int32_t> candidates_;
    std::set<const CFBDElement*> changed_;
    std::vector<Declared> variables_;
    std::vector<Declared> arrayVariables_;
    std::vector<Declared> constants_;
};

} // namespace studio
