#pragma once
// "Цвета и линии": the line, fill and size of each style item. The caller stores the values the selection has,
// reads back after OK those whose changed test is true, and asks each item's use-default mark.

#include "studio/element_dialogs/StyleItemPage.h"
#include "studio/element_dialogs/StylePageValues.h"

class QComboBox;
class QLineEdit;

namespace studio {

class ColourField;

class CStylePage final : public StyleItemPage<StylePageValues> {
public:
    explicit CStylePage(QWidget* parent = nullptr);

    // Page start: the first item that has a value is shown.
    void Initialise();
    // Thicknesses within 0..10, as the sheet's OK leaves them.
    void OnOk() { values_.ClampThicknesses(); }

    QLineEdit* GetThicknessEdit() const { return thickness_; }
    QLineEdit* GetWidthEdit() const { return width_; }
    QLineEdit* GetHeightEdit() const { return height_; }
    QComboBox* GetPatternList() const { return pattern_; }
    ColourField* GetLineColour() const { return lineColour_; }
    ColourField* GetFillColour() const { return fillColour_; }

private:
    QLineEdit* AddNumberField(QWidget* parent, int maximum);
    void ShowItemValues() override;
    void Apply(StylePageValues::Property property, int value);
    void ApplyText(StylePageValues::Property property, const QString& text);
    void RestoreBase() override;
    void Refresh() override;

    ColourField* lineColour_;
    QComboBox* pattern_;
    QLineEdit* thickness_;
    ColourField* fillColour_;
    QComboBox* fillStyle_;
    QLineEdit* width_;
    QLineEdit* height_;
};

} // namespace studio
