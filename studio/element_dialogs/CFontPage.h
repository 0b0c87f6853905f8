#pragma once
// "Шрифт": the font of each element item's name and of its text: face, size, colour and the four style flags.
// The caller fills and reads the tables as on the colours-and-lines page.

#include "studio/element_dialogs/FontPageValues.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace studio {

class ColourField;
class StyleItemRadios;

class CFontPage : public QWidget {
public:
    explicit CFontPage(QWidget* parent = nullptr);

    FontPageValues& Values() { return values_; }
    bool HasItem(int item) const { return values_.HasItem(item); }
    bool UsesDefault(int item) const { return values_.Marks().IsMarked(item); }
    void SetForcedDefault(int forced) { forcedDefault_ = forced; }
    void Clear() { values_.Clear(); }

    // Page start: the faces of the screen's fonts are listed and the first item with a font value is shown.
    void Initialise();

    int GetCurrentItem() const { return currentItem_; }
    void ShowItem(int item);
    StyleItemRadios* GetRadios() const { return radios_; }
    QComboBox* GetFaceList(FontPageValues::Font font) const { return Controls(font).face; }
    QLineEdit* GetSizeEdit(FontPageValues::Font font) const { return Controls(font).size; }
    QCheckBox* GetStyleBox(FontPageValues::Font font, FontPageValues::Property flag) const;
    ColourField* GetColour(FontPageValues::Font font) const { return Controls(font).colour; }
    QCheckBox* GetUseDefaultBox() const { return useDefault_; }
    QPushButton* GetRestoreButton() const { return restore_; }

private:
    struct FontControls {
        QComboBox* face;
        QLineEdit* size;
        ColourField* colour;
        std::array<QCheckBox*, 4> flags;
    };

    QWidget* BuildFontGroup(const char* title, FontPageValues::Font font);
    const FontControls& Controls(FontPageValues::Font font) const { return controls_[Index(font)]; }
    static std::size_t Index(FontPageValues::Font font) { return font == FontPageValues::Font::Name ? 0 : 1; }
    void ShowValues();
    void RestoreBase();
    void Refresh();

    FontPageValues values_;
    int forcedDefault_ = 0;
    int currentItem_ = -1;
    StyleItemRadios* radios_;
    std::array<FontControls, 2> controls_{};
    QCheckBox* useDefault_;
    QPushButton* restore_;
};

} // namespace studio
