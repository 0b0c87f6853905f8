#pragma once
// A cell edited by picking from a list of texts, as the type cells of the dictionaries are.

#include "platform/ui/grid/CGridCell.h"

#include <optional>
#include <string>
#include <vector>

namespace ui {

// The list styles: a list whose field takes typing too, or a list to pick from only.
enum ComboStyle : int { CBS_DROPDOWN = 2, CBS_DROPDOWNLIST = 3 };

class CGridCellCombo : public CGridCell {
public:
    void SetOptions(std::vector<std::string> options) { options_ = std::move(options); }
    const std::vector<std::string>& GetOptions() const { return options_; }
    void SetStyle(int style) { style_ = style; }
    int GetStyle() const { return style_; }

    // Where the cell's drop-down button goes, in the top-right corner of the cell's rectangle, sized as a scroll
    // bar's arrow: none while the cell is being edited, while the grid does not let it be edited, or when the cell
    // is too small for the button. The cell's text is drawn left of the button.
    std::optional<GridRect> GetDropButtonRect(const GridRect& cellRect, int scrollBarWidth, int scrollBarHeight,
                                              bool editable) const;

private:
    std::vector<std::string> options_;
    int style_ = CBS_DROPDOWN;
};

} // namespace ui
