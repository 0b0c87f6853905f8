/*
 * Shows a list of numbers whose texts are made as the view asks for them. The model passes each
 * request to the page's RowText, which asks the index for the number at that position. SetListKind
 * fills the numbers, and Rebuild filters or sorts the index and then resets the model, so a
 * selection must be made after it.
 */
#include "studio/element_dialogs/CDlgVariableTemp.h"

#include "studio/element_dialogs/VariablePageFilter.h"

#include <QAbstractListModel>
#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

namespace studio {

class TempNumberModel : public QAbstractListModel {
public:
    explicit TempNumberModel(const CDlgVariableTemp& page) : page_(page) {}

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid()) {
            return {};
        }
        return QString::fromStdString(page_.RowText(index.row()));
    }
    void Reset(int rows) {
        beginResetModel();
        rows_ = rows;
        endResetModel();
    }

private:
    // Only stored during construction, because the page creates the model before its own list and
    // filter exist.
    const CDlgVariableTemp& page_;
    int rows_ = 0;
};

CDlgVariableTemp::CDlgVariableTemp(QWidget* parent) : QWidget(parent), model_(new TempNumberModel(*this)) {
    model_->setParent(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel("Переменные:", this));
    // The first callback rebuilds the rows; the second only moves the selection.
    filter_ = new VariablePageFilter(
        1, false, {[this] { Rebuild(); }, [this](int, const std::string& text) { QuickSearch(text); }}, this);
    layout->addWidget(filter_);
    list_ = new QListView(this);
    list_->setModel(model_);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Spares the view measuring each row of a long list.
    list_->setUniformItemSizes(true);
    layout->addWidget(list_);
}

CDlgVariableTemp::~CDlgVariableTemp() = default;

std::string CDlgVariableTemp::RowText(int row) const {
    const std::int32_t number = index_.GetNumber(row);
    // A negative number means that the index has nothing at this position.
    return number < 0 ? std::string() : std::to_string(number);
}

void CDlgVariableTemp::SetListKind(std::int32_t listCode) {
    listCode_ = listCode;
    numbers_.Refill();
    index_.SetSource(&numbers_);
    Rebuild();
    if (current_.number == 0) {
        SelectOnly(0);
        return;
    }
    // The row is found by its text, since an active filter shifts positions. A number that is not
    // listed leaves nothing selected.
    list_->clearSelection();
    const std::string wanted = std::to_string(current_.number);
    for (int row = 0; row < model_->rowCount(); ++row) {
        if (RowText(row) == wanted) {
            SelectOnly(row);
            return;
        }
    }
}

void CDlgVariableTemp::Rebuild() {
    if (filter_->IsFiltering() && filter_->FilterColumn() == 1) {
        // The page filter calls its only column 1, while the index calls it 0.
        index_.Filter(0, filter_->Mask(1));
    } else {
        index_.Sort(true);
    }
    model_->Reset(index_.GetCount());
}

void CDlgVariableTemp::QuickSearch(const std::string& text) {
    for (int row = 0; row < model_->rowCount(); ++row) {
        // Typing 12 fits 12, 120 and 1200, and the first in the present order wins. An empty text
        // or no match keeps the selection.
        if (RowText(row).compare(0, text.size(), text) == 0 && !text.empty()) {
            SelectOnly(row);
            return;
        }
    }
}

void CDlgVariableTemp::SelectOnly(int row) {
    const QModelIndex index = model_->index(row);
    // A row outside the list gives an invalid index, so selecting row 0 of an empty list does
    // nothing.
    if (!index.isValid()) {
        return;
    }
    list_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    list_->scrollTo(index);
}

void CDlgVariableTemp::CollectSelection() {
    // Cleared first, so a disabled page returns no records from an earlier call.
    results_.clear();
    if (!enabled_ || list_->selectionModel() == nullptr) {
        return;
    }
    QModelIndexList chosen = list_->selectionModel()->selectedIndexes();
    // The selection model gives no fixed order, so the rows are put in list order.
    std::sort(chosen.begin(), chosen.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::vector<std::string> texts;
    for (const QModelIndex& index : chosen) {
        texts.push_back(RowText(index.row()));
    }
    results_ = CollectTemporary(listCode_, texts);
}

} // namespace studio
