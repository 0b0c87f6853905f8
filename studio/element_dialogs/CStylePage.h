#pragma once
// "Цвета и линии": the line, fill and size of each style item. The caller stores the values the selection has,
// reads back after OK those whose changed test is true, and asks each item's use-default mark.

#include "studio/element_dialogs/StylePageValues.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace studio {

class ColourField;
class StyleItemRadios;

class CStylePage : public QWidget {
public:
    explicit CStylePage(QWidget* parent = nullptr);

    // The tables the caller fills and reads: a value per item and property, and the changed tests.
    StylePageValues& Values() { return values_; }
    bool HasItem(int item) const { return values_.HasItem(item); }
    bool UsesDefault(int item) const { return values_.Marks().IsMarked(item); }
    void SetForcedDefault(int forced) { forcedDefault_ = forced; }
    void Clear() { values_.Clear(); }

    // Page start: the first item that has a value is shown.
    void Initialise();
    // Thicknesses within 0..10, as the sheet's OK leaves them.
    void OnOk() { values_.ClampThicknesses(); }

    int GetCurrentItem() const { return currentItem_; }
    void ShowItem(int item);
    StyleItemRadios* GetRadios() const { return radios_; }
    QLineEdit* GetThicknessEdit() const { return thickness_; }
    QLineEdit* GetWidthEdit() const { return width_; }
    QLineEdit* GetHeightEdit() const { return height_; }
    QComboBox* GetPatternList() const { return pattern_; }
    ColourField* GetLineColour() const { return lineColour_; }
    ColourField* GetFillColour() const { return fillColour_; }
    QCheckBox* GetUseDefaultBox() const { return useDefault_; }
    QPushButton* GetRestoreButton() const { return restore_; }

private:
    QLineEdit* AddNumberField(QWidget* parent, int maximum);
    void ShowValues();
    void Apply(StylePageValues::Property property, int value);
    void ApplyText(StylePageValues::Property property, const QString& text);
    void RestoreBase();
    void Refresh();

    StylePageValues values_;
    int forcedDefault_ = 0;
    int currentItem_ = -1;
    StyleItemRadios* radios_;
    ColourField* lineColour_;
    QComboBox* pattern_;
    QLineEdit* thickness_;
    ColourField* fillColour_;
    QComboBox* fillStyle_;
    QLineEdit* width_;
    QLineEdit* height_;
    QCheckBox* useDefault_;
    QPushButton* restore_;
};

} // namespace studio
