#pragma once
// The style items both style pages offer, each with its radio button's label, and the use-default marks they
// share. The numbering is the one of the built-in default style; there is no item 23.

#include "studio/fbd_model/CFBDDefaultData.h"

#include <optional>
#include <set>
#include <span>
#include <string>

namespace studio {

struct StyleItemEntry {
    int item;
    const char* label;
};

// Every item, in the order the colours-and-lines page offers them.
std::span<const StyleItemEntry> ColourStyleItems();
// The element items, in the order the font page offers them.
std::span<const StyleItemEntry> FontStyleItems();

// A built-in default value as a whole number (sizes are kept as reals; their integer part is used).
std::optional<int> BasicSettingInt(const CFBDDefaultData& defaults, CFBDDefaultData::Property property, int item);
std::optional<std::string> BasicSettingText(const CFBDDefaultData& defaults, CFBDDefaultData::Property property,
                                            int item);

// The items marked to take the scheme's default style.
class UseDefaultMarks {
public:
    void Mark(int item) { items_.insert(item); }
    void Unmark(int item) { items_.erase(item); }
    bool IsMarked(int item) const { return items_.contains(item); }
    void Clear() { items_.clear(); }

private:
    std::set<int> items_;
};

} // namespace studio
