#include "studio/shell/COutputTabWindow.h"

#include <QStyleOptionTab>
#include <QStylePainter>
#include <algorithm>

namespace studio {

namespace {
constexpr int LabelHeight = 14;
constexpr int LabelMargin = 8;
} // namespace

COutputTabBar::COutputTabBar(QWidget* parent) : QTabBar(parent) {
    setElideMode(Qt::ElideNone);
    setFont(LabelFont(false));
    // The weight of the labels changes with the active tab.
    connect(this, &QTabBar::currentChanged, this, [this] { update(); });
}

QFont COutputTabBar::LabelFont(bool active) {
    QFont font(QStringLiteral("Arial Cyr"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(LabelHeight);
    font.setWeight(active ? QFont::DemiBold : QFont::Normal);
    return font;
}

// Every tab is as wide as its label in the heavier weight, so tabs keep their size when they become active.
QSize COutputTabBar::tabSizeHint(int index) const {
    const QSize size = QTabBar::tabSizeHint(index);
    const QFontMetrics metrics(LabelFont(true));
    return {std::max(size.width(), metrics.horizontalAdvance(tabText(index)) + 2 * LabelMargin),
            std::max(size.height(), metrics.height() + LabelMargin)};
}

void COutputTabBar::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    for (int index = 0; index < count(); ++index) {
        QStyleOptionTab option;
        initStyleOption(&option, index);
        painter.drawControl(QStyle::CE_TabBarTabShape, option);
        const QFont font = LabelFont(index == currentIndex());
        painter.setFont(font);
        option.fontMetrics = QFontMetrics(font);
        painter.drawControl(QStyle::CE_TabBarTabLabel, option);
    }
}

COutputTabWindow::COutputTabWindow(QWidget* parent) : QTabWidget(parent) {
    setTabBar(new COutputTabBar(this));
}

} // namespace studio
