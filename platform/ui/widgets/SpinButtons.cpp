/*
 * Lets two arrow buttons and the field's Up and Down keys change one number. Both ways end in
 * Step, which reads the field's current text, moves the number through SpinStep and writes it
 * back. position_ serves only when the field holds no number.
 */
#include "platform/ui/widgets/SpinButtons.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace ui {

namespace {

QToolButton* Arrow(Qt::ArrowType arrow, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFixedSize(16, 11);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

// With a range of 0 to 100, a field text of "250" starts position_ at 100; the field keeps its
// text until the first step.
SpinButtons::SpinButtons(QLineEdit& buddy, SpinRange range, QWidget* parent)
    : QWidget(parent), buddy_(buddy), range_(range),
      position_(
          std::clamp(SpinFieldValue(buddy.text().toStdString()).value_or(range.minimum), range.minimum, range.maximum)),
      up_(Arrow(Qt::UpArrow, this)), down_(Arrow(Qt::DownArrow, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
    connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
    buddy_.installEventFilter(this);
}

void SpinButtons::Step(int step) {
    position_ = SpinStep(buddy_.text().toStdString(), position_, step, range_);
    buddy_.setText(QString::number(position_));
}

bool SpinButtons::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &buddy_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? 1 : -1);
            // True ends the event here, so the field does not handle the key too.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ui
