#pragma once
// The dialogs of the diagram view's commands in the IDE, over the document: what each insert dialog chose is kept
// here, one entry per click, until the armed insertion takes it; the properties dialogs hand their results to the
// document's edits, each one undo step.

#include "studio/element_dialogs/CDlgVariableDB2.h"
#include "studio/element_dialogs/DataArrayVariableChoice.h"
#include "studio/fbd_editor/CFBDEditorDoc.h"
#include "studio/fbd_editor/FbdCommandDialogs.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace studio {

class CFBDElemComment;
class CFBDElemDataArray;
class CFBDElemFunction;
class CFBDElemMessage;
class CFBDElemProcedureCall;
class CFBDElemSequenceOp;
class CFBDElemVariable;
class CFBDElemVariableDA;
class CFBDValueElement;
class FbdDialogSources;
struct FunctionCallTemplate;

class FbdIdeCommandDialogs final : public FbdCommandDialogs {
public:
    // The document must outlive this, and so must the sources, which may be null where there is no project. The
    // dialogs open over the parent.
    FbdIdeCommandDialogs(CFBDEditorDoc& document, FbdDialogSources* sources, QWidget* parent = nullptr)
        : document_(document), sources_(sources), parent_(parent) {}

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
    // The data arrays of the loop blocks around the variable are offered; without one only the message shows.
    void EditVariableDA(CFBDElemVariableDA& variable);
    // The numbering dialog over the loop's data arrays, one row each; without one only the message shows.
    void EditLoop(CFBDElemSequenceOp& loop);
    void EditDataArray(CFBDElemDataArray& array);
    // The data-array variable picker over the arrays offered, starting on the current variable; its records, empty
    // when it was cancelled.
    std::vector<ConstantPropertiesData> PickDataArrayVariables(const std::vector<std::string>& dataArrays,
                                                               const VariableItem& current,
                                                               const std::string& currentDataArray);
    // The numbering dialog over the arrays; their rows as the dialog gives them back, none when it was cancelled.
    std::optional<std::vector<CFBDEditorDoc::DataArrayRow>>
    NumberDataArrays(const std::vector<CFBDElemDataArray*>& arrays);
    // The functions list, starting on the function given when there is one; false when it was cancelled or
    // the project offers no list.
    bool PickFunction(const CFBDElemFunction* current, FunctionCallTemplate& chosen);
    // Whether the FOR block that holds the data-array variable is running, so that its index has a value.
    bool IsInRunningLoop(const CFBDElement& element) const;
    // What the pickers' database page reads: the project's, or the program's where there is no project.
    DbPageSettings DatabasePageSettings();
    // The project's variables and constants for the pickers; none without a project.
    std::vector<VariableDeclaration> ProjectVariables();
    std::vector<DictionaryRow> ProjectConstants();

    CFBDEditorDoc& document_;
    FbdDialogSources* sources_;
    QWidget* parent_;
    FbdInsertEntries pending_;
    std::array<bool, 5> noProjectLongNames_{};
};

} // namespace studio
