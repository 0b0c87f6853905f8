#pragma once
// Dialogs laid out for their controls alone can be narrower than their title, which the window manager then cuts in
// the middle ("Программир…онтроллера"). Installed on the application, this widens every dialog as it is first shown
// so that its whole title fits beside the title bar's buttons.

#include <QObject>

class QApplication;
class QDialog;

namespace ui {

class DialogTitleFit : public QObject {
public:
    using QObject::QObject;

    // The width the dialog's title needs in the title bar: the text and room for the icon and three buttons.
    static int TitleWidth(const QDialog& dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Every program of the toolchain installs it at its start, before its first window.
void InstallDialogTitleFit(QApplication& application);

} // namespace ui
