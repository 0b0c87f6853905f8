/*
 * Shows a modal Qt message box and translates icon, buttons and answer between the interface's
 * enums and Qt's, so that callers need no Qt types. Show does not return until the box is closed.
 */
#include "platform/ui/MessageService.h"

#include <QMessageBox>
#include <QString>

namespace ui {

namespace {

// None leaves the switch for the return below it; without a default label the compiler can warn
// when a new enumerator has no case.
QMessageBox::Icon ToQt(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQt(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

} // namespace

MessageAnswer WidgetMessageService::Show(const std::string& text, const std::string& caption, MessageIcon icon,
                                         MessageButtons buttons) {
    QMessageBox box(ToQt(icon), QString::fromStdString(caption.empty() ? programTitle_ : caption),
                    QString::fromStdString(text), ToQt(buttons));
    // exec gives Qt's button values, which are not the numbers of MessageAnswer, so the result is
    // mapped case by case. Whatever is not Cancel, Yes or No counts as Ok.
    switch (box.exec()) {
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    default:
        return MessageAnswer::Ok;
    }
}

} // namespace ui
