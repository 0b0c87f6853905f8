#include "platform/ui/DialogTitleFit.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QStyle>

namespace ui {

namespace {

// The margins of a common title bar, beside its window icon and its three buttons.
constexpr int TitleBarMargins = 40;

} // namespace

// Window managers draw the title bold, beside the window icon and the minimise, maximise and close buttons, each
// about as wide as the bar is high.
int DialogTitleFit::TitleWidth(const QDialog& dialog) {
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    const int buttons = 4 * dialog.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &dialog);
    return QFontMetrics(titleFont).horizontalAdvance(dialog.windowTitle()) + buttons + TitleBarMargins;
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
