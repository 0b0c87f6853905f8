/*
 * Maps display positions to the entries of a variable list. ResetOrder or Keep fills the index
 * from the list's present size, SourcePosition checks and translates a display position, and
 * GetNumber then asks the list. The index has to be filled again when the list is replaced or
 * changes its length, since markers are recognised by the present count.
 */
#include "studio/dictionaries/VarListIndex.h"

#include "platform/win/AnsiCase.h"
#include "platform/win/CodePage.h"

#include <numeric>

namespace studio {

std::int32_t VarListIndex::GetNumber(std::int32_t displayPosition) const {
    const std::optional<std::int32_t> position = SourcePosition(displayPosition);
    return position ? list_->GetNumber(*position) : -1;
}

void VarListIndex::ResetOrder() {
    index_.resize(static_cast<std::size_t>(SourceCount()));
    std::iota(index_.begin(), index_.end(), 0);
}

// The comparison runs on single-byte characters, so "*" skips a whole Cyrillic letter. "a*c"
// matches "ABCD" but not "ab", which is shorter than the mask.
bool VarListIndex::MatchMask(std::string_view text, std::string_view mask) {
    const std::string lowerText = LoweredKey(text);
    const std::string lowerMask = LoweredKey(mask);
    if (lowerText.size() < lowerMask.size())
        return false;
    for (std::size_t i = 0; i < lowerMask.size(); ++i) {
        if (lowerMask[i] != '*' && lowerMask[i] != lowerText[i])
            return false;
    }
    return true;
}

std::optional<std::int32_t> VarListIndex::SourcePosition(std::int32_t displayPosition) const {
    if (displayPosition < 0 || displayPosition >= GetCount())
        return std::nullopt;
    const std::int32_t position = index_[static_cast<std::size_t>(displayPosition)];
    if (position < 0 || position >= SourceCount())
        return std::nullopt;
    return position;
}

std::int32_t VarListIndex::Keep(const std::function<std::string(std::int32_t)>& text, std::string_view mask) {
    const std::int32_t count = SourceCount();
    // The index starts as markers and the matches overwrite them from the front. With 5 entries
    // and matches at 1 and 3 it becomes 1, 3, 6, 6, 6 and 2 is returned; SourcePosition refuses
    // the 6 as lying past the last entry.
    index_.assign(static_cast<std::size_t>(count), count + 1);
    std::int32_t kept = 0;
    for (std::int32_t position = 0; position < count; ++position) {
        if (MatchMask(text(position), mask))
            index_[static_cast<std::size_t>(kept++)] = position;
    }
    return kept;
}

std::string LoweredKey(std::string_view utf8) {
    std::string ansi = win::Utf8ToAnsi(utf8);
    win::CharLowerAnsiInPlace(ansi);
    return ansi;
}

} // namespace studio
