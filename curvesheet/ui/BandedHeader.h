#pragma once
// A list header whose multi-line captions share their leading lines across neighbouring columns (see
// HeaderBands), painted as raised cells with a light-to-dark gradient.

#include <QHeaderView>

namespace curvesheet {

class BandedHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit BandedHeader(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<std::string> CaptionsInDisplayOrder() const;
    void PaintCell(QPainter& painter, const QRect& cell, const QString& text) const;
};

} // namespace curvesheet
