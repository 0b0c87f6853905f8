#pragma once
// A field that records a key combination: it holds Shift, Ctrl and Alt back while they are pressed and shows the
// combination once another key goes down, so modifiers alone never appear.

#include "platform/ui/widgets/HotKeyState.h"

#include <QKeyCombination>
#include <QLineEdit>

namespace ui {

class CMyHotKeyCtrl : public QLineEdit {
    Q_OBJECT
public:
    explicit CMyHotKeyCtrl(QWidget* parent = nullptr);

    // The combination shown; an empty combination (key 0) when none.
    QKeyCombination GetHotKey() const;
    void SetHotKey(QKeyCombination combination);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    void ShowCombination();

    HotKeyState state_;
};

} // namespace ui
