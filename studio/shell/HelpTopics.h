#pragma once
// The IDE's help: which page belongs to the window a user is in, and the one help window that shows it. F1 and
// "Вызов помощи по среде разработки" open the page of the window with the focus; F1 in a dialog or another window
// of the IDE opens the page of that window over it.

#include "studio/shell/HelpTopicTable.h"

#include <QObject>
#include <QString>

class QWidget;

namespace studio {

// The page of the nearest of `widget` and its parents that has one of its own; the IDE's page when none has.
QString HelpTopicOf(const QWidget* widget);

// Shows the page of `topic` in the help window, over the modal dialog that is up, if any. A missing page is named
// in a message: "Не найден файл справки <page>".
void ShowHelp(const QString& topic);

// Takes F1 pressed in a window other than `frame` (a dialog, the cross-reference window...), where the frame's
// own key does not reach, to the help of the window with the focus.
class HelpKey : public QObject {
public:
    explicit HelpKey(QWidget& frame);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& frame_;
};

} // namespace studio
