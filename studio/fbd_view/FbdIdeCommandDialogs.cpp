/*
 * Runs the modal dialogs behind the insert commands and leaves the user's choice in pending_. Each
 * dialog method returns true only when its dialog was accepted; on a cancel it returns before
 * writing, so an earlier choice stays untouched.
 */
#include "studio/fbd_view/FbdIdeCommandDialogs.h"

#include "studio/element_dialogs/CDlgVariable.h"
#include "studio/element_dialogs/CExpressionDlg.h"
#include "studio/element_dialogs/CNewDA.h"
#include "studio/fbd_editor/CFBDEditorDoc.h"
#include "studio/fbd_editor/FbdDeclarations.h"
#include "studio/shell/CommandIds.h"

namespace studio {

// False means either that the user cancelled or that the command has no dialog here; the caller
// cannot tell the two apart.
bool FbdIdeCommandDialogs::ChooseForInsertion(std::uint32_t command) {
    switch (command) {
    case CommandId::VariableList:
        return ChooseVariables();
    case CommandId::StExpression:
        return WriteExpression();
    case CommandId::DataArray:
        return NameDataArray();
    default:
        return false;
    }
}

bool FbdIdeCommandDialogs::ChooseVariables() {
    // Must come before the declaration lists are read for the dialog just below.
    document_.CollectDeclarations(nullptr);
    const std::vector<VariableDeclaration> projectVariables;
    const VariableSources sources{projectVariables, GetSchemeDeclarationLists(), document_.GetHost().GetKeyWords()};
    CDlgVariable dialog(sources, nullptr, parent_);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    pending_.variables = dialog.GetResults();
    return true;
}

bool FbdIdeCommandDialogs::WriteExpression() {
    CExpressionDlg dialog(document_.GetHost().GetKeyWords(), parent_);
    dialog.SetMode(CExpressionDlg::Inserting);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Replaces the whole list with one pair of text and result type, so an accepted dialog yields
    // exactly one expression.
    pending_.expressions = {{dialog.GetText(), dialog.GetResultType()}};
    return true;
}

bool FbdIdeCommandDialogs::NameDataArray() {
    document_.CollectDeclarations(nullptr);
    CNewDA dialog(parent_);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    pending_.dataArrayName = dialog.GetName();
    return true;
}

bool FbdIdeCommandDialogs::ChooseDataArrayVariables(const std::vector<std::string>&) {
    return false;
}

void FbdIdeCommandDialogs::EditElement(CFBDElement&) {}

void FbdIdeCommandDialogs::EnterValue(CFBDElement&) {}

void FbdIdeCommandDialogs::EditSchemeStyle() {}

} // namespace studio
