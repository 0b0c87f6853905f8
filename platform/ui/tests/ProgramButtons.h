#pragma once
// For the tests that walk a program's buttons: which drawing of our set a button shows, and the check that every
// button of a row is dressed.

#include "platform/ui/Pictograms.h"

#include <QImage>
#include <QMap>
#include <QSet>
#include <gtest/gtest.h>

namespace ui::testing {

// The name of the drawing of our set that `icon` shows at 24 px; empty for any other picture (a style's standard
// one, a generated tile) and for none.
inline QString ShownPictogram(const QIcon& icon) {
    static const QMap<QString, QImage> drawings = [] {
        QMap<QString, QImage> images;
        for (const QString& name : PictogramNames()) {
            images.insert(name, Pictogram(name).pixmap(24).toImage());
        }
        return images;
    }();
    const QImage shown = icon.pixmap(24).toImage();
    for (auto drawing = drawings.begin(); !shown.isNull() && drawing != drawings.end(); ++drawing) {
        if (drawing.value() == shown) {
            return drawing.key();
        }
    }
    return {};
}

// Each of `buttons` (actions or push buttons) shows a drawing of our set that no other of them shows, and a tooltip
// of its own: not empty and not merely the button's text, which is what an action without one shows.
template <typename Button> void ExpectEachDressed(const QList<Button*>& buttons) {
    QSet<QString> shown;
    for (const Button* button : buttons) {
        QString text = button->text();
        text.remove(QLatin1Char('&'));
        if (text.endsWith(QStringLiteral("..."))) {
            text.chop(3);
        }
        SCOPED_TRACE(text.toStdString());
        const QString pictogram = ShownPictogram(button->icon());
        EXPECT_FALSE(pictogram.isEmpty());
        EXPECT_FALSE(shown.contains(pictogram)) << pictogram.toStdString() << " shown twice";
        shown.insert(pictogram);
        EXPECT_FALSE(button->toolTip().isEmpty());
        EXPECT_NE(button->toolTip(), text);
    }
}

} // namespace ui::testing
