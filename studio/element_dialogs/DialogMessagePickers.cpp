/*
 * Runs the event and variable dialogs for the message dialog and returns the choice as plain
 * values. For events, a flag selects between the controller's dictionaries, found through the
 * folder in the settings, and the server's. The results are read from each dialog object after it
 * closes and before it goes out of scope.
 */
#include "studio/element_dialogs/DialogMessagePickers.h"

#include "studio/element_dialogs/CEventDictViewDlg.h"

namespace studio {

std::optional<MessageEvent> DialogMessagePickers::PickEvent(bool controller, int dictNumber, int eventNumber) {
    CEventDictViewDlg picker(parent_);
    const bool loaded = controller
                            ? picker.LoadControllerDictionaries(settings_.controllerFolder, dictNumber, eventNumber)
                            : picker.LoadServerDictionaries(dictNumber, eventNumber);
    // The dialog opens only after a successful load. A failed load and a cancelled choice give the
    // same empty result.
    if (!loaded || picker.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return MessageEvent{picker.GetDictionaryNumber(), picker.GetDictionaryName(), picker.GetEventNumber(),
                        picker.GetEventText(), picker.GetArgumentCount()};
}

std::optional<MessageEvent> DialogMessagePickers::CheckEvent(bool controller, int dictNumber, int eventNumber) {
    // The dialog object serves here for its lookup alone; exec is not called.
    CEventDictViewDlg checker(parent_);
    MessageEvent event;
    const bool found = controller
                           ? checker.CheckControllerEvent(settings_.controllerFolder, dictNumber, eventNumber, event)
                           : checker.CheckServerEvent(dictNumber, eventNumber, event);
    return found ? std::optional<MessageEvent>(event) : std::nullopt;
}

std::vector<ElementPropertiesData> DialogMessagePickers::PickVariable() {
    CDlgVariable picker(sources_, new CDlgVariableDB2(settings_), parent_);
    // The restriction to the database page is set before the dialog runs.
    picker.SetDbOnly(true);
    if (picker.exec() != QDialog::Accepted) {
        return {};
    }
    return picker.GetResults();
}

} // namespace studio
