#include "platform/ui/DialogTitleFit.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>

namespace ui {

namespace {

// The window icon, the minimise, maximise and close buttons and the margins of a common title bar.
constexpr int TitleBarFurniture = 110;

} // namespace

int DialogTitleFit::TitleWidth(const QDialog& dialog) {
    const QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    return QFontMetrics(titleFont).horizontalAdvance(dialog.windowTitle()) + TitleBarFurniture;
}

bool DialogTitleFit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show) {
        return false;
    }
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (dialog == nullptr || !dialog->isWindow()) {
        return false;
    }
    const int width = std::min(TitleWidth(*dialog), dialog->maximumWidth());
    if (dialog->width() < width) {
        dialog->resize(width, dialog->height());
    }
    return false;
}

void InstallDialogTitleFit(QApplication& application) {
    application.installEventFilter(new DialogTitleFit(&application));
}

} // namespace ui
