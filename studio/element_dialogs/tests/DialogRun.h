#pragma once
// Modal runs of dialogs in the tests: what the user does once a dialog shows, and the answers to the modal dialogs
// that open from it.

#include "platform/ui/MessageService.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

namespace studio::testing {

// Runs the dialog modally and does `whileOpen` once it shows. A dialog still open afterwards is closed with
// Rejected, so that a test of a refusal ends.
int RunDialog(QDialog& dialog, const std::function<void()>& whileOpen);

// Types the text into the widget a character at a time, Cyrillic included, as the keyboard would.
void TypeText(QWidget* widget, const QString& text);

// Does `act` with the next modal dialog of the type that opens.
template <class Dialog> void OnNextModal(std::function<void(Dialog&)> act) {
    QTimer::singleShot(0, [act] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            if (auto* wanted = dynamic_cast<Dialog*>(dialog)) {
                act(*wanted);
                return;
            }
        }
        OnNextModal<Dialog>(act);
    });
}

// Message boxes recorded, for the life of the object.
class RecordedMessages {
public:
    RecordedMessages() { ui::SetMessageService(&service_); }
    ~RecordedMessages() { ui::SetMessageService(nullptr); }
    const std::vector<ui::ScriptedMessageService::Shown>& Shown() const { return service_.shown; }
    std::vector<std::string> Texts() const;

private:
    ui::ScriptedMessageService service_;
};

} // namespace studio::testing
