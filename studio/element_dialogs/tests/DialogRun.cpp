/*
 * Runs a dialog with a test's steps inside its event loop, types text as key events and collects
 * the texts of recorded messages.
 */
#include "DialogRun.h"

#include <QKeyEvent>

namespace studio::testing {

int RunDialog(QDialog& dialog, const std::function<void()>& whileOpen) {
    // Queued before exec, so it fires once the dialog's own loop runs.
    QTimer::singleShot(0, &dialog, [&dialog, whileOpen] {
        whileOpen();
        // Rejects a dialog the steps left open; otherwise exec would never return.
        QTimer::singleShot(0, &dialog, [&dialog] {
            if (dialog.isVisible())
                dialog.done(QDialog::Rejected);
        });
    });
    return dialog.exec();
}

void TypeText(QWidget* widget, const QString& text) {
    for (const QChar character : text) {
        // Letters use their upper-case code as the key.
        const int key = character.isLetterOrNumber() ? int{character.toUpper().unicode()} : int{Qt::Key_unknown};
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(character));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(character));
        QApplication::sendEvent(widget, &release);
    }
}

std::vector<std::string> RecordedMessages::Texts() const {
    std::vector<std::string> texts;
    for (const auto& shown : service_.shown)
        texts.push_back(shown.text);
    return texts;
}

} // namespace studio::testing
