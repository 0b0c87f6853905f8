/*
 * Keeps the rows of a picker page in the tree widget's own items, with no copy beside them. A row
 * number is therefore a position in the order shown now, and a header click can give it to another
 * row. SetRows replaces the content, Row reads a line back as texts, and QuickSearch and
 * ChosenRows build on these positions.
 */
#include "studio/element_dialogs/VariablePageList.h"

#include "platform/ui/ColumnCaptionFit.h"
#include "platform/win/AnsiCase.h"

#include <QHeaderView>

namespace studio {

VariablePageList::VariablePageList(const std::vector<std::pair<const char*, int>>& columns, QWidget* parent)
    : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setColumnCount(static_cast<int>(columns.size()));
    QStringList captions;
    for (const auto& [caption, width] : columns) {
        captions << caption;
    }
    setHeaderLabels(captions);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        setColumnWidth(static_cast<int>(i), columns[i].second);
    }
    ui::FitColumnsToCaptions(*header());
    header()->setSectionsClickable(true);
    // Sorting runs once per click, always ascending, so rows set later stay in the order given.
    // Cells compare as text: "12" comes before "2".
    connect(header(), &QHeaderView::sectionClicked, this,
            [this](int column) { sortItems(column, Qt::AscendingOrder); });
}

void VariablePageList::SetRows(const std::vector<PageRow>& rows) {
    clear();
    for (const PageRow& row : rows) {
        QStringList texts;
        for (const std::string& text : row) {
            texts << QString::fromStdString(text);
        }
        addTopLevelItem(new QTreeWidgetItem(texts));
    }
}

PageRow VariablePageList::Row(int row) const {
    PageRow texts;
    const QTreeWidgetItem* item = topLevelItem(row);
    // A row out of range gives an empty PageRow, so check the range before indexing the result.
    for (int column = 0; item != nullptr && column < columnCount(); ++column) {
        texts.push_back(item->text(column).toStdString());
    }
    return texts;
}

void VariablePageList::SelectOnly(int row) {
    QTreeWidgetItem* item = topLevelItem(row);
    if (item == nullptr) {
        return;
    }
    clearSelection();
    setCurrentItem(item);
    item->setSelected(true);
    scrollToItem(item);
}

void VariablePageList::QuickSearch(int column, const std::string& text) {
    const std::string typed = win::CharLowerA(text);
    for (int row = 0; row < topLevelItemCount(); ++row) {
        const std::string cell = win::CharLowerA(topLevelItem(row)->text(column).toStdString());
        // A cell shorter than the typed text never matches. An empty text matches the first row.
        if (cell.compare(0, typed.size(), typed) == 0) {
            SelectOnly(row);
            return;
        }
    }
}

std::vector<PageRow> VariablePageList::ChosenRows() const {
    std::vector<PageRow> rows;
    // Walking the rows gives list order, whatever order they were selected in.
    for (int row = 0; row < topLevelItemCount(); ++row) {
        if (topLevelItem(row)->isSelected()) {
            rows.push_back(Row(row));
        }
    }
    return rows;
}

int VariablePageList::FocusedRow() const {
    return currentItem() == nullptr ? -1 : indexOfTopLevelItem(currentItem());
}

} // namespace studio
