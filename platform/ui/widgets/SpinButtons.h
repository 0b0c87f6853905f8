#pragma once
// Two small arrow buttons beside a number field that count the field's number up and down, one at a time, within
// a range; the field stays free to type into (the dialog checks what was typed). The Up and Down keys in the
// field step it as the buttons do.

#include "platform/ui/widgets/SpinPosition.h"

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace ui {

class SpinButtons : public QWidget {
    Q_OBJECT
public:
    SpinButtons(QLineEdit& buddy, SpinRange range, QWidget* parent = nullptr);

    QToolButton* GetUpButton() const { return up_; }
    QToolButton* GetDownButton() const { return down_; }
    void Step(int step);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit& buddy_;
    SpinRange range_;
    int position_;
    QToolButton* up_;
    QToolButton* down_;
};

} // namespace ui
