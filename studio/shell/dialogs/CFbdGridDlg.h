#pragma once
// "Сетка": whether diagrams show the grid and snap to it, the two steps (4 to 40) and the grid colour.

#include "studio/shell/dialogs/GridSteps.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QLabel;

namespace ui {
class SpinButtons;
}

namespace studio {

class CFbdGridDlg : public QDialog {
    Q_OBJECT
public:
    // Asks the user for a colour, starting at the one given; nothing when cancelled.
    using ColorChooser = std::function<std::optional<std::uint32_t>(std::uint32_t initial)>;

    explicit CFbdGridDlg(const GridValues& values, QWidget* parent = nullptr);

    const GridValues& GetValues() const { return values_; }
    void SetColorChooser(ColorChooser chooser) { chooseColor_ = std::move(chooser); }

    QCheckBox* GetShowGridBox() const { return showGrid_; }
    QCheckBox* GetAttachBox() const { return attach_; }
    QLineEdit* GetHorisontalEdit() const { return horisontal_; }
    QLineEdit* GetVerticalEdit() const { return vertical_; }
    QPushButton* GetColorButton() const { return colorButton_; }
    QLabel* GetSwatch() const { return swatch_; }
    // The spin buttons of the horisontal (1080) and the vertical (1154) step.
    ui::SpinButtons* GetHorisontalSpin() const { return horisontalSpin_; }
    ui::SpinButtons* GetVerticalSpin() const { return verticalSpin_; }

    void accept() override;

private:
    void ChooseColor();
    void PaintSwatch();

    GridValues values_;
    QCheckBox* showGrid_;
    QCheckBox* attach_;
    QLineEdit* horisontal_;
    QLineEdit* vertical_;
    ui::SpinButtons* horisontalSpin_;
    ui::SpinButtons* verticalSpin_;
    QPushButton* colorButton_;
    QLabel* swatch_;
    ColorChooser chooseColor_;
};

} // namespace studio
