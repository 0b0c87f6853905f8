/*
 * Maps display positions to entries of a variable list through an index of source positions, which
 * Sort reorders and Filter narrows. The text getters look a display position up in that index and
 * then ask the list. Sort records the column it ordered by, and Find does its binary search only
 * while that record stands. Setting a source or filtering clears it, so Find must follow a
 * successful Sort.
 */
#include "studio/dictionaries/CVarListSorter.h"

#include <algorithm>
#include <cstdlib>

namespace studio {

namespace {

constexpr std::int32_t NumberColumn = 0;
constexpr std::int32_t LastColumn = 3;

} // namespace

void CVarListSorter::SetSource(const VariableList* list) {
    SetList(list);
    variables_ = list;
    // The old positions mean nothing in the new list, so the index stays empty until the next Sort
    // or Filter.
    index_.clear();
    matchCount_ = 0;
    sortedColumn_ = -1;
}

std::optional<std::string> CVarListSorter::GetName(std::int32_t displayPosition) const {
    return Text(&VariableList::GetName, displayPosition);
}

std::optional<std::string> CVarListSorter::GetPurpose(std::int32_t displayPosition) const {
    return Text(&VariableList::GetPurpose, displayPosition);
}

std::optional<std::string> CVarListSorter::GetPosition(std::int32_t displayPosition) const {
    return Text(&VariableList::GetPosition, displayPosition);
}

std::optional<std::string> CVarListSorter::GetLongName(std::int32_t displayPosition) const {
    return Text(&VariableList::GetLongName, displayPosition);
}

void CVarListSorter::Sort(std::int32_t column) {
    ResetOrder();
    // Cleared before the column is examined, so an unknown column leaves Find switched off.
    sortedColumn_ = -1;
    if (column == NumberColumn) {
        std::sort(index_.begin(), index_.end(), [this](std::int32_t left, std::int32_t right) {
            return variables_->GetNumber(left) < variables_->GetNumber(right);
        });
    } else if (column > NumberColumn && column <= LastColumn) {
        // Each key is made once rather than at every comparison.
        std::vector<std::string> keys(index_.size());
        // Keys are stored by source position, not by place in the index, so they stay matched to
        // their entries while the sort moves the positions about.
        for (std::int32_t position : index_)
            keys[static_cast<std::size_t>(position)] = LoweredKey(*ColumnText(column, position));
        std::sort(index_.begin(), index_.end(), [&keys](std::int32_t left, std::int32_t right) {
            return keys[static_cast<std::size_t>(left)] < keys[static_cast<std::size_t>(right)];
        });
    } else {
        return;
    }
    sortedColumn_ = column;
}

void CVarListSorter::Filter(std::int32_t column, std::string_view mask) {
    // A filtered index is in source order, where a binary search would give wrong answers.
    sortedColumn_ = -1;
    if (column < NumberColumn || column > LastColumn) {
        ResetOrder();
        return;
    }
    matchCount_ = Keep([this, column](std::int32_t position) { return *ColumnText(column, position); }, mask);
}

std::int32_t CVarListSorter::Find(std::string_view key) const {
    if (sortedColumn_ < 0)
        return -1;
    // With numbers 3, 7 and 12 in order, key "5" gives display position 1 and key "20" gives -1. A
    // key that does not start with a number is read by atoi as 0.
    std::vector<std::int32_t>::const_iterator found;
    if (sortedColumn_ == NumberColumn) {
        const std::int32_t number = std::atoi(std::string(key).c_str());
        found = std::lower_bound(index_.begin(), index_.end(), number, [this](std::int32_t position, std::int32_t n) {
            return variables_->GetNumber(position) < n;
        });
    } else {
        const std::string lowered = LoweredKey(key);
        // The comparison must use the same lowered text as Sort did, or the search would run over
        // an order it does not expect.
        found = std::lower_bound(index_.begin(), index_.end(), lowered,
                                 [this](std::int32_t position, const std::string& text) {
                                     return LoweredKey(*ColumnText(sortedColumn_, position)) < text;
                                 });
    }
    return found == index_.end() ? -1 : static_cast<std::int32_t>(found - index_.begin());
}

// For columns 0 to 3 the result always holds a text, which is why callers dereference it once they
// have checked the column. Column 2 follows the current long-name mode, so an order made in one
// mode does not serve the other.
std::optional<std::string> CVarListSorter::ColumnText(std::int32_t column, std::int32_t position) const {
    std::optional<std::string> text;
    switch (column) {
    case NumberColumn:
        return std::to_string(variables_->GetNumber(position));
    case 1:
        text = variables_->GetName(position);
        break;
    case 2:
        text = longNames_ ? variables_->GetLongName(position) : variables_->GetPurpose(position);
        break;
    case LastColumn:
        text = variables_->GetPosition(position);
        break;
    default:
        return std::nullopt;
    }
    return text.value_or(std::string());
}

// The member pointer picks the getter, so the four public getters share one range rule: a position
// outside the index gives an empty text, while the list's own "nothing" is passed through.
std::optional<std::string> CVarListSorter::Text(std::optional<std::string> (VariableList::*get)(std::int32_t) const,
                                                std::int32_t displayPosition) const {
    const std::optional<std::int32_t> position = SourcePosition(displayPosition);
    if (!position)
        return std::string();
    return (variables_->*get)(*position);
}

} // namespace studio
