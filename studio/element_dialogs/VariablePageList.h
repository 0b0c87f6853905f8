#pragma once
// The lists of the variable picker's pages: rows of texts, several chosen at once, sorted by a click on a column
// header; and what the pages do with them.

#include "studio/element_dialogs/VariableChoice.h"

#include <QTreeWidget>
#include <string>
#include <vector>

namespace studio {

class VariablePageList : public QTreeWidget {
public:
    VariablePageList(const std::vector<std::pair<const char*, int>>& columns, QWidget* parent = nullptr);

    void SetRows(const std::vector<PageRow>& rows);
    PageRow Row(int row) const;
    // Makes the row the only selected one, focused and in view; nothing for a row out of range.
    void SelectOnly(int row);
    // The first row whose column's text begins with the text, letter case aside, becomes the only selected one;
    // no such row changes nothing.
    void QuickSearch(int column, const std::string& text);
    // The chosen rows in list order.
    std::vector<PageRow> ChosenRows() const;
    // The focused row, -1 without one.
    int FocusedRow() const;
};

} // namespace studio
