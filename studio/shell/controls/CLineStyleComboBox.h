#pragma once
// A box whose items are the five line patterns, drawn as lines instead of texts.

#include <QComboBox>

namespace studio {

class CLineStyleComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CLineStyleComboBox(QWidget* parent = nullptr);

    // The pattern as a 2-pixel line across the middle of the rectangle, black or grey when disabled; a selected
    // item is framed in black.
    static void DrawItem(QPainter& painter, const QRect& rect, int pattern, bool enabled, bool selected);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class PatternDelegate;
};

} // namespace studio
