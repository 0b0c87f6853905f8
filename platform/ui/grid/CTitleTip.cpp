/*
 * Shows a cell's cut-off text in a popup that grabs the mouse and passes clicks on. Show measures
 * the text, places the popup and starts the grab and an application-wide event filter; Hide ends
 * both. A move out of the hover rectangle or a press first hides the tip and is then posted to the
 * window found beneath, in that window's coordinates. That window is kept from press to release,
 * so both reach the same one.
 */
#include "platform/ui/grid/CTitleTip.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace ui {

CTitleTip::CTitleTip(QWidget* grid)
    : QWidget(grid, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), grid_(grid) {
    // The active window stays as it is, so typing goes on where it was.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    // Moves without a button pressed must reach the tip, or it would never see the mouse leave.
    setMouseTracking(true);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive) {
            Hide();
        }
    });
}

void CTitleTip::Show(const QRect& titleRect, const QString& text, int xOffset, const std::optional<QRect>& hoverRect,
                     const std::optional<QFont>& font, const QColor& textColour, const QColor& backColour) {
    // A visible tip is left unchanged; Hide must come first to show another text.
    if (titleRect.isEmpty() || isVisible() || !grid_) {
        return;
    }
    // The hover rectangle's own right and bottom edge pixels keep the tip.
    const QRect hover = hoverRect.value_or(titleRect).adjusted(0, 0, 1, 1);
    hover_ = QRect(grid_->mapToGlobal(hover.topLeft()), hover.size());
    if (!QApplication::activeWindow()) {
        return;
    }
    setFont(font.value_or(grid_->font()));
    text_ = QLatin1Char(' ') + text + QLatin1Char(' ');
    const int width = fontMetrics().horizontalAdvance(text_);
    const int left = titleRect.left() + xOffset;
    const int titleRight = titleRect.x() + titleRect.width();
    // With a title from 10, 50 wide, and an offset of 2, left is 12 and titleRight 60. A text
    // width of 44 gives 58 <= 58 and no tip; 45 shows one.
    if (left + width + xOffset <= titleRight - xOffset) {
        return;
    }
    textColour_ = textColour;
    backColour_ = backColour;
    setGeometry(QRect(grid_->mapToGlobal(QPoint(left, titleRect.top())), QSize(width + xOffset, titleRect.height())));
    show();
    raise();
    // Qt lets only a visible widget grab the mouse, so this follows show().
    grabMouse();
    // Keys go to whichever window has the focus; any of them hides the tip.
    qApp->installEventFilter(this);
}

// May be called when no tip is shown: the test leaves another widget's grab alone, and removing a
// filter that is not installed does nothing.
void CTitleTip::Hide() {
    if (QWidget::mouseGrabber() == this) {
        releaseMouse();
    }
    qApp->removeEventFilter(this);
    hide();
}

void CTitleTip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), backColour_.isValid() ? backColour_ : palette().color(QPalette::ToolTipBase));
    painter.setPen(textColour_.isValid() ? textColour_ : palette().color(QPalette::ToolTipText));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text_);
    painter.setPen(palette().color(QPalette::ToolTipText));
    // An outline drawn with a one-pixel pen reaches one pixel past the rectangle's size, hence the
    // -1.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Call after Hide, or the tip itself is found. The result is null when no widget lies there and
// the grid is gone; PostMouseEvent then drops the event.
QWidget* CTitleTip::WindowBeneath(const QPointF& globalPoint) const {
    QWidget* beneath = QApplication::widgetAt(globalPoint.toPoint());
    return beneath && beneath != this ? beneath : grid_.data();
}

void CTitleTip::PostMouseEvent(QWidget* target, QEvent::Type type, const QMouseEvent& event) const {
    if (!target) {
        return;
    }
    const QPointF global = event.globalPosition();
    // The event queue takes ownership of the new event and delivers it after the current handler
    // returns.
    QCoreApplication::postEvent(target, new QMouseEvent(type, target->mapFromGlobal(global), global, event.button(),
                                                        event.buttons(), event.modifiers()));
}

void CTitleTip::mouseMoveEvent(QMouseEvent* event) {
    if (hover_.contains(event->globalPosition().toPoint())) {
        return;
    }
    Hide();
    PostMouseEvent(WindowBeneath(event->globalPosition()), QEvent::MouseMove, *event);
}

void CTitleTip::mousePressEvent(QMouseEvent* event) {
    bool doubleClick = false;
    if (event->button() == Qt::LeftButton) {
        // Posted events carry their type with them, so a double click is worked out here. With an
        // interval of 400 ms, a second left press after 250 ms is posted as one; the very first
        // press finds no valid timer and stays single.
        doubleClick = lastLeftPress_.isValid() && lastLeftPress_.elapsed() <= QApplication::doubleClickInterval();
        lastLeftPress_.start();
    }
    Hide();
    pressTarget_ = WindowBeneath(event->globalPosition());
    PostMouseEvent(pressTarget_, doubleClick ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress, *event);
}

void CTitleTip::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void CTitleTip::mouseReleaseEvent(QMouseEvent* event) {
    // The press went on to the window beneath, so its release goes there too.
    PostMouseEvent(pressTarget_, QEvent::MouseButtonRelease, *event);
    // A later release without a press of its own then finds no target and is dropped.
    pressTarget_ = nullptr;
}

// The base class returns false, so the key still reaches the widget it was meant for.
bool CTitleTip::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        Hide();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ui
