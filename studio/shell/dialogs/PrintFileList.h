#pragma once
// The rows of the "Файлы" page: the files of a print batch in printing order. A file may be listed more than
// once. After every change the project's print list is rebuilt from the rows.

#include "studio/shell/services/PrintSettings.h"

#include <string>
#include <vector>

namespace studio {

class PrintFileList {
public:
    explicit PrintFileList(PrintSettings& settings) : settings_(settings) {}

    const std::vector<std::string>& Rows() const { return rows_; }

    void Clear();
    void Add(const std::vector<std::string>& names);
    // Deletes the first row whose name equals the given row's, ignoring case.
    void Remove(int row);
    // The row's new place; the same row when it cannot move.
    int MoveUp(int row);
    int MoveDown(int row);
    bool CanMoveUp(int row) const;
    bool CanMoveDown(int row) const;

private:
    void Publish();

    PrintSettings& settings_;
    std::vector<std::string> rows_;
};

} // namespace studio
