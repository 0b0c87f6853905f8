#include "platform/ui/DialogTitleFit.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace ui {
namespace {

// A dialog of one short label under a long title is widened to its title as it shows; a wide one keeps its width,
// and one that may not grow stays within its maximum.
TEST(DialogTitleFitTest, ADialogIsWidenedToItsTitleAsItShows) {
    DialogTitleFit fit;
    qApp->installEventFilter(&fit);
    struct Case {
        const char* title;
        int width;
        int maximum;
    };
    const Case cases[] = {
        {"Программирование контроллера", 120, QWIDGETSIZE_MAX},
        {"Да", 400, QWIDGETSIZE_MAX},
        {"Программирование контроллера", 120, 150},
    };
    for (const Case& item : cases) {
        QDialog dialog;
        dialog.setWindowTitle(QString::fromUtf8(item.title));
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(new QLabel(QStringLiteral("Да"), &dialog));
        dialog.setMaximumWidth(item.maximum);
        dialog.resize(item.width, 80);
        dialog.show();
        const int expected = std::min(std::max(item.width, DialogTitleFit::TitleWidth(dialog)), item.maximum);
        EXPECT_EQ(dialog.width(), expected) << item.title;
        QFont bold = QApplication::font("QMdiSubWindowTitleBar");
        bold.setBold(true);
        EXPECT_GT(DialogTitleFit::TitleWidth(dialog), QFontMetrics(bold).horizontalAdvance(dialog.windowTitle()) + 100)
            << "the title as window managers draw it, bold, with the icon and three buttons beside it";
    }
    qApp->removeEventFilter(&fit);
}

} // namespace
} // namespace ui
