/*
 * Asks for a replacement name in a modal dialog and translates its answer into the message
 * service's own type. The texts must be set before exec, which copies them into the fields.
 */
#include "studio/element_dialogs/DialogMessageService.h"

#include "studio/element_dialogs/DlgConstantReplace.h"

#include <QApplication>

namespace studio {

ui::NameReplaceAnswer DialogMessageService::AskNameReplace(const std::string& name, const std::string& location,
                                                           const std::string& proposal) {
    DlgConstantReplace dialog(QApplication::activeWindow());
    dialog.SetOldName(name);
    dialog.SetLocation(location);
    dialog.SetNewName(proposal);
    dialog.exec();
    switch (dialog.GetAnswer()) {
    case DlgConstantReplace::Replace:
        return {ui::NameReplaceChoice::Replace, dialog.GetNewName()};
    case DlgConstantReplace::ReplaceAll:
        return {ui::NameReplaceChoice::ReplaceAll, dialog.GetNewName()};
    // Cancelling or closing the window leaves the answer at None, and the proposal goes back
    // unchanged.
    default:
        return {ui::NameReplaceChoice::Cancel, proposal};
    }
}

} // namespace studio
