#pragma once
// The sorted and filtered index over the variables of the server's or the controller's database that the
// variable pickers show: they ask it for the entry at a display position, sort it by a column and filter it with
// a mask. The index holds positions only; the list must outlive it. Columns: 0 number, 1 name, 2 purpose (the
// long name in long-name mode), 3 position.

#include "studio/dictionaries/VarListIndex.h"

namespace studio {

class CVarListSorter : public VarListIndex {
public:
    explicit CVarListSorter(const VariableList* list = nullptr) : VarListIndex(list), variables_(list) {}

    void SetSource(const VariableList* list);
    void SetLongNameMode(bool on) { longNames_ = on; }
    // How many entries the last filter kept: the number of lines to show.
    std::int32_t GetMatchCount() const { return matchCount_; }

    // "" out of range and for a marker; nothing for an entry the list cannot deliver.
    std::optional<std::string> GetName(std::int32_t displayPosition) const;
    std::optional<std::string> GetPurpose(std::int32_t displayPosition) const;
    std::optional<std::string> GetPosition(std::int32_t displayPosition) const;
    std::optional<std::string> GetLongName(std::int32_t displayPosition) const;

    // Every entry, ascending by the column (numbers as signed integers, texts ignoring letter case); another
    // column leaves the source order.
    void Sort(std::int32_t column);
    // The entries whose column text matches the mask, in source order; another column leaves the source order
    // and the match count as they were.
    void Filter(std::int32_t column, std::string_view mask);
    // After a sort: the first display position whose column value is not below the key (a number for column 0),
    // so that a picker can go to what the user types; -1 when every entry is below it or the index is not sorted.
    std::int32_t Find(std::string_view key) const;

private:
    // The column's text of a source entry, "" for one the list cannot deliver; nothing for another column.
    std::optional<std::string> ColumnText(std::int32_t column, std::int32_t position) const;
    std::optional<std::string> Text(std::optional<std::string> (VariableList::*get)(std::int32_t) const,
                                    std::int32_t displayPosition) const;

    const VariableList* variables_;
    bool longNames_ = false;
    std::int32_t matchCount_ = 0;
    std::int32_t sortedColumn_ = -1;
};

} // namespace studio
