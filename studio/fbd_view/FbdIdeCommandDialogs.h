#pragma once
// The dialogs of the diagram view's commands in the IDE, over the document: what each insert dialog chose is kept
// here, one entry per click, until the armed insertion takes it; the properties dialogs hand their results to the
// document's edits, each one undo step.

#include "studio/element_dialogs/CDlgVariableDB2.h"
#include "studio/fbd_view/FbdCommandDialogs.h"

#include <array>

class QWidget;

namespace studio {

class CFBDEditorDoc;
class CFBDElemComment;
class CFBDElemFunction;
class CFBDElemMessage;
class CFBDElemProcedureCall;
class CFBDElemVariable;
class CFBDValueElement;
class FbdDialogSources;
struct FunctionCallTemplate;

class FbdIdeCommandDialogs final : public FbdCommandDialogs {
public:
    // The document must outlive this, and so must the sources, which may be null where there is no project.
    FbdIdeCommandDialogs(CFBDEditorDoc& document, FbdDialogSources* sources) : document_(document), sources_(sources) {}

    // The dialogs open over the parent.
    void SetParent(QWidget* parent) { parent_ = parent; }

    bool ChooseForInsertion(std::uint32_t command) override;
    bool ChooseDataArrayVariables(const std::vector<std::string>& dataArrays) override;
    FbdInsertEntries TakeInsertion() override;
    void EditElement(CFBDElement& element) override;
    void EnterValue(CFBDElement& element) override;
    void EditSchemeStyle() override;

private:
    bool ChooseVariables();
    bool ChooseConstants();
    bool WriteExpression();
    bool WriteComment();
    bool WriteMessage();
    bool ChooseProcedure();
    bool ChooseFunction();
    bool NameDataArray();
    // Each of these the dialog of its element, preset with it; the element's properties change on OK.
    void EditVariable(CFBDElemVariable& variable);
    void EditConstant(CFBDValueElement& constant);
    void EditExpression(CFBDValueElement& expression);
    void EditComment(CFBDElemComment& comment);
    void EditMessage(CFBDElemMessage& message);
    void EditProcedure(CFBDElemProcedureCall& call);
    void EditFunction(CFBDElemFunction& function);
    // The functions list, starting on the function given when there is one; false when it was cancelled or
    // the project offers no list.
    bool PickFunction(const CFBDElemFunction* current, FunctionCallTemplate& chosen);
    // What the pickers' database page reads: the project's, or the program's where there is no project.
    DbPageSettings DatabasePageSettings();
    // The project's variables for the pickers; none without a project.
    std::vector<VariableDeclaration> ProjectVariables();

    CFBDEditorDoc& document_;
    FbdDialogSources* sources_;
    QWidget* parent_ = nullptr;
    FbdInsertEntries pending_;
    std::array<bool, 5> noProjectLongNames_{};
};

} // namespace studio
