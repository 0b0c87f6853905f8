#pragma once
// The part of a sorted, filtered index over a variable list that all lists share: the index of source positions
// in display order, and the masks. After a filter the display positions behind the matches hold a marker, one
// more than the number of source entries, which stands for an empty line.

#include "studio/dictionaries/VariableList.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace studio {

class VarListIndex {
public:
    // Still the number of source entries after a filter.
    std::int32_t GetCount() const { return static_cast<std::int32_t>(index_.size()); }
    // -1 for a display position out of range or a marker.
    std::int32_t GetNumber(std::int32_t displayPosition) const;
    // The source order, one index entry per source entry.
    void ResetOrder();
    // True when the text begins with the mask, where a "*" stands for any one character and letters match
    // either case; an empty mask matches every text.
    static bool MatchMask(std::string_view text, std::string_view mask);

protected:
    explicit VarListIndex(const NumberedList* list) : list_(list) {}

    void SetList(const NumberedList* list) { list_ = list; }
    std::int32_t SourceCount() const { return list_ == nullptr ? 0 : list_->GetCount(); }
    // The source position shown at the display position; nothing out of range and for a marker.
    std::optional<std::int32_t> SourcePosition(std::int32_t displayPosition) const;
    // Keeps the positions whose text matches the mask, in source order, with markers behind them; the number
    // kept.
    std::int32_t Keep(const std::function<std::string(std::int32_t)>& text, std::string_view mask);

    const NumberedList* list_;
    std::vector<std::int32_t> index_;
};

// The key texts compare by: code page 1251 bytes, lower-cased.
std::string LoweredKey(std::string_view utf8);

} // namespace studio
