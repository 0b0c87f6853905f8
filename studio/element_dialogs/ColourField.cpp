/*
 * Converts between COLORREF and QColor, paints the swatch and runs the two ways of choosing a
 * colour. The dialog and the screen picker both end in ColourChosen, and neither stores the choice
 * in the field. Picking holds the mouse from StartPicking until EndPicking; moves in between only
 * preview a colour on the swatch.
 */
#include "studio/element_dialogs/ColourField.h"

#include <QColorDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace studio {

// Red sits in the lowest byte: 0x00804020 gives red 0x20, green 0x40 and blue 0x80.
QColor ColorFromColorRef(int colorRef) {
    return QColor(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
}

int ColorRefFromColor(const QColor& color) {
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

void ColourSwatch::SetColour(std::optional<QColor> colour) {
    colour_ = colour;
    update();
}

void ColourSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    // The outline pen reaches one pixel past the rectangle's size, hence the -1. The fill below is
    // inset by one pixel on each side to keep the frame visible, so a 40 by 20 swatch has a 38 by
    // 18 fill.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (colour_)
        painter.fillRect(rect().adjusted(1, 1, -1, -1), *colour_);
}

ColourField::ColourField(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    swatch_ = new ColourSwatch(this);
    swatch_->setMinimumSize(40, 20);
    dialogButton_ = new QPushButton("---", this);
    dialogButton_->setFixedWidth(32);
    pickerButton_ = new QPushButton(this);
    pickerButton_->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    pickerButton_->setFixedWidth(32);
    pickerButton_->setToolTip("Цвет с экрана");
    layout->addWidget(swatch_, 1);
    layout->addWidget(dialogButton_);
    layout->addWidget(pickerButton_);
    connect(dialogButton_, &QPushButton::clicked, this, &ColourField::OpenDialog);
    connect(pickerButton_, &QPushButton::clicked, this, &ColourField::StartPicking);
}

void ColourField::OpenDialog() {
    if (!dialogColour_)
        return;
    const QColor chosen = QColorDialog::getColor(*dialogColour_, this);
    // A cancelled dialog returns an invalid colour, and then nothing is reported.
    if (chosen.isValid())
        emit ColourChosen(chosen);
}

void ColourField::StartPicking() {
    picking_ = true;
    // Tracking delivers moves while no button is down, and the grab sends mouse events here
    // instead of to the widget under the cursor.
    setMouseTracking(true);
    grabMouse(Qt::CrossCursor);
}

void ColourField::EndPicking() {
    // Without an active pick there is no grab of ours to release.
    if (!picking_)
        return;
    picking_ = false;
    setMouseTracking(false);
    releaseMouse();
}

QColor ColourField::ScreenColourAt(const QPoint& globalPosition) {
    QScreen* screen = QGuiApplication::screenAt(globalPosition);
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return {};
    // grabWindow counts from the screen's own corner: on a screen that starts at x = 1920, global
    // x 2000 becomes 80.
    const QPoint local = globalPosition - screen->geometry().topLeft();
    const QImage pixel = screen->grabWindow(0, local.x(), local.y(), 1, 1).toImage();
    return pixel.isNull() ? QColor() : pixel.pixelColor(0, 0);
}

void ColourField::mouseMoveEvent(QMouseEvent* event) {
    if (picking_) {
        const QColor colour = ScreenColourAt(event->globalPosition().toPoint());
        if (colour.isValid())
            swatch_->SetColour(colour);
    }
    QWidget::mouseMoveEvent(event);
}

void ColourField::mousePressEvent(QMouseEvent* event) {
    if (!picking_) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QColor colour = ScreenColourAt(event->globalPosition().toPoint());
    // The grab ends before the signal is sent, so slots run with the mouse released. Any button
    // ends the pick, but only the left one reports a colour.
    EndPicking();
    if (event->button() == Qt::LeftButton && colour.isValid())
        emit ColourChosen(colour);
}

} // namespace studio
