/*
 * Finds the help page that fits a widget and shows it over the window in use. HelpKey is an event
 * filter that turns a plain F1 into this lookup for windows other than the frame's own.
 */
#include "studio/shell/HelpTopics.h"

#include "common/Installation.h"
#include "platform/ui/widgets/HelpWindow.h"
#include "studio/shell/CMainFrame.h"
#include "studio/shell/ShellServices.h"
#include "studio/shell/ShellTexts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace studio {

QString HelpTopicOf(const QWidget* widget) {
    for (; widget != nullptr; widget = widget->parentWidget()) {
        for (const auto& [className, topic] : HelpTopicsByClass) {
            if (widget->inherits(className)) {
                return QString::fromLatin1(topic);
            }
        }
        // Tested after the table, so a dialog class listed there keeps its own page. It also ends
        // the climb before a dialog's parent, such as the main frame, could decide the topic.
        if (widget->inherits("QDialog")) {
            return QString::fromLatin1(HelpTopic::Dialogs);
        }
    }
    return QString::fromLatin1(HelpTopic::Ide);
}

void ShowHelp(const QString& topic) {
    const QString folder = QString::fromStdString(common::Installation::OfThisProgram().HelpFolder().string());
    // A modal dialog blocks input to other windows, so the help must belong to it to stay usable.
    QWidget* owner = QApplication::activeModalWidget();
    if (owner == nullptr) {
        owner = GetMainFrame();
    }
    if (owner != nullptr) {
        ui::HelpWindow::ShowOver(*owner, folder, topic, ShellTexts::ApplicationTitle);
    }
}

HelpKey::HelpKey(QWidget& frame) : QObject(&frame), frame_(frame) {}

bool HelpKey::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1 ||
        static_cast<QKeyEvent*>(event)->modifiers() != Qt::NoModifier) {
        return false;
    }
    const auto* widget = qobject_cast<QWidget*>(watched);
    // Keys pressed in the frame's window go on to their normal handling, and F1 inside the help
    // does not open it again.
    if (widget == nullptr || widget->window() == &frame_ || widget->window()->inherits("ui::HelpWindow")) {
        return false;
    }
    ShowHelp(HelpTopicOf(widget));
    return true;
}

} // namespace studio
