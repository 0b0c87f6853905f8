/*
 * Edits an ordered list of file names and copies it whole to the shared print settings after each
 * change. Requests that cannot be carried out return before Publish and leave the settings as they
 * are.
 */
#include "studio/shell/dialogs/PrintFileList.h"

#include "studio/shell/NameFunctions.h"

#include <algorithm>
#include <utility>

namespace studio {

void PrintFileList::Publish() {
    settings_.printList = rows_;
    // Direct printing follows the rows: on while there is at least one, off once the list is
    // empty.
    settings_.printDirect = !rows_.empty();
}

void PrintFileList::Clear() {
    rows_.clear();
    Publish();
}

void PrintFileList::Add(const std::vector<std::string>& names) {
    rows_.insert(rows_.end(), names.begin(), names.end());
    Publish();
}

void PrintFileList::Remove(int row) {
    if (row < 0 || row >= static_cast<int>(rows_.size())) {
        return;
    }
    const std::string name = rows_[row];
    // The given row itself matches, so the search cannot fail and the erase is valid. With rows
    // "a.lg", "b.dfb", "A.lg", removing row 2 deletes row 0.
    const auto first =
        std::find_if(rows_.begin(), rows_.end(), [&](const std::string& r) { return CompareNoCase(r, name) == 0; });
    rows_.erase(first);
    Publish();
}

bool PrintFileList::CanMoveUp(int row) const {
    return row > 0 && row < static_cast<int>(rows_.size());
}

bool PrintFileList::CanMoveDown(int row) const {
    return row >= 0 && row + 1 < static_cast<int>(rows_.size());
}

int PrintFileList::MoveUp(int row) {
    if (!CanMoveUp(row)) {
        return row;
    }
    std::swap(rows_[row], rows_[row - 1]);
    Publish();
    return row - 1;
}

int PrintFileList::MoveDown(int row) {
    if (!CanMoveDown(row)) {
        return row;
    }
    std::swap(rows_[row], rows_[row + 1]);
    Publish();
    return row + 1;
}

} // namespace studio
