#pragma once
// "Шрифт": the font of each element item's name and of its text: face, size, colour and the four style flags.
// The caller fills and reads the tables as on the colours-and-lines page.

#include "studio/element_dialogs/FontPageValues.h"
#include "studio/element_dialogs/StyleItemPage.h"

#include <array>

class QComboBox;
class QLineEdit;

namespace studio {

class ColourField;

class CFontPage final : public StyleItemPage<FontPageValues> {
public:
    explicit CFontPage(QWidget* parent = nullptr);

    // Page start: the faces of the screen's fonts are listed and the first item with a font value is shown.
    void Initialise();

    QComboBox* GetFaceList(FontPageValues::Font font) const { return Controls(font).face; }
    QLineEdit* GetSizeEdit(FontPageValues::Font font) const { return Controls(font).size; }
    QCheckBox* GetStyleBox(FontPageValues::Font font, FontPageValues::Property flag) const;
    ColourField* GetColour(FontPageValues::Font font) const { return Controls(font).colour; }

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
    void ShowItemValues() override;
    void ShowValues();
    void RestoreBase() override;
    void Refresh() override;

    std::array<FontControls, 2> controls_{};
};

} // namespace studio
