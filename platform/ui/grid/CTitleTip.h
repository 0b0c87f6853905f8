#pragma once
// The whole text of a cell too narrow for it, shown in a small popup over the cell's text while the mouse rests on
// the cell. The tip holds the mouse while it is shown and hands every click on to the window beneath, as if it were
// not there; it goes away as the mouse leaves the cell, at any key or click, and when the program loses the focus.

#include <QColor>
#include <QElapsedTimer>
#include <QFont>
#include <QPointer>
#include <QWidget>
#include <optional>

namespace ui {

class CTitleTip : public QWidget {
    Q_OBJECT
public:
    // The tip serves the grid window it is given, whose coordinates it is shown in.
    explicit CTitleTip(QWidget* grid);

    // The rectangles are in the grid's coordinates; the hover rectangle defaults to the title rectangle. Shown only
    // when the text, with a blank either side, does not fit the title rectangle. Invalid colours are the defaults.
    void Show(const QRect& titleRect, const QString& text, int xOffset = 0,
              const std::optional<QRect>& hoverRect = std::nullopt, const std::optional<QFont>& font = std::nullopt,
              const QColor& textColour = {}, const QColor& backColour = {});
    void Hide();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window under a screen point once the tip is out of the way, else the grid.
    QWidget* WindowBeneath(const QPointF& globalPoint) const;
    void PostMouseEvent(QWidget* target, QEvent::Type type, const QMouseEvent& event) const;

    QPointer<QWidget> grid_;
    // In screen coordinates.
    QRect hover_;
    QString text_;
    QColor textColour_;
    QColor backColour_;
    QElapsedTimer lastLeftPress_;
    QPointer<QWidget> pressTarget_;
};

} // namespace ui
