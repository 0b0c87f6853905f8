#pragma once
// The output window's tabs: the labels in "Arial Cyr" (a sans-serif face where it is missing) 14 pixels
// high, the active tab's label in semi-bold and the others in normal weight, so the tab in use stands out.

#include <QTabBar>
#include <QTabWidget>

namespace studio {

class COutputTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit COutputTabBar(QWidget* parent = nullptr);

    static QFont LabelFont(bool active);

protected:
    QSize tabSizeHint(int index) const override;
    void paintEvent(QPaintEvent* event) override;
};

class COutputTabWindow : public QTabWidget {
    Q_OBJECT
public:
    explicit COutputTabWindow(QWidget* parent = nullptr);
};

} // namespace studio
