/*
 * Lists the references handed to it and opens one on a double click. Each row keeps its whole
 * ReferenceRecord beside the three texts shown, so OpenRow can reach the file and positions that
 * no column displays. A click on a header sorts the rows through LinkRow's own comparison, in
 * ascending order each time.
 */
#include "studio/xref/ui/CLinksView.h"

#include "platform/ui/ColumnCaptionFit.h"
#include "platform/win/AnsiCompare.h"
#include "studio/shell/CErrorInfo.h"
#include "studio/xref/XrefProject.h"
#include "studio/xref/ui/XrefTexts.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <filesystem>

namespace studio {

namespace {

// A row with its reference; programs and units sort as names do, ignoring case, numbers as numbers.
class LinkRow : public QTreeWidgetItem {
public:
    // The texts are read from `record_`, since `record` has been moved from by then.
    explicit LinkRow(ReferenceRecord record) : record_(std::move(record)) {
        setText(0, QString::fromStdString(record_.programName));
        setText(1, QString::fromStdString(record_.unitName));
        setText(2, QString::fromStdString(record_.number));
    }

    const ReferenceRecord& Record() const { return record_; }

    bool operator<(const QTreeWidgetItem& other) const override {
        // A row outside a tree has no sort column, so it compares by the first.
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        // As text, "10" would come before "9". A text that is not a number counts as 0.
        if (column == 2)
            return text(2).toInt() < other.text(2).toInt();
        return win::lstrcmpiA(text(column).toStdString(), other.text(column).toStdString()) < 0;
    }

private:
    ReferenceRecord record_;
};

} // namespace

CLinksView::CLinksView(XrefProject& project, QWidget* parent)
    : QWidget(parent), project_(project), list_(new QTreeWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 0, 5, 5);
    layout->addWidget(new QLabel(QString::fromUtf8(xref_texts::References), this));
    layout->addWidget(list_);
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setAllColumnsShowFocus(true);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* row) { OpenRow(row); });
    connect(list_->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { list_->sortItems(column, Qt::AscendingOrder); });
    InitColumns();
}

void CLinksView::InitColumns() {
    list_->clear();
    list_->setColumnCount(3);
    list_->setHeaderLabels({QString::fromUtf8(xref_texts::Program), QString::fromUtf8(xref_texts::Unit),
                            QString::fromUtf8(xref_texts::Number)});
    list_->setColumnWidth(0, 80);
    list_->setColumnWidth(1, 180);
    list_->setColumnWidth(2, 50);
    ui::FitColumnsToCaptions(*list_->header());
    list_->header()->setSectionsClickable(true);
}

void CLinksView::Clear() {
    list_->clear();
}

void CLinksView::AddRow(const ReferenceRecord& record) {
    // The tree takes ownership of the row and deletes it in Clear.
    list_->addTopLevelItem(new LinkRow(record));
}

void CLinksView::OpenRow(QTreeWidgetItem* row) {
    const auto* link = dynamic_cast<LinkRow*>(row);
    if (!link)
        return;
    const ReferenceRecord& record = link->Record();
    // A blank `file` means the reference lies in the program's own source.
    const std::string file = record.file.empty() ? record.programFile : record.file;
    // Only the last part of the path is passed on: "units/a.txt" becomes "a.txt".
    project_.GoToError(std::filesystem::path(file).filename().string(), CErrorInfo(record.pos1, record.pos2));
}

} // namespace studio
