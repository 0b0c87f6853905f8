#pragma once
// A cell edited by picking from a list of texts, as the type cells of the dictionaries are.

#include "platform/ui/grid/CGridCell.h"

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

private:
    std::vector<std::string> options_;
    int style_ = CBS_DROPDOWN;
};

} // namespace ui
