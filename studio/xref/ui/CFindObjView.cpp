/*
 * Runs a search and shows its results. Refresh looks at the other panes' choices, saves the
 * project, has the collector gather references and lists one row per object name. Selecting a row
 * looks that name up in the collector's results and fills the links pane, so the list and the
 * results have to come from the same collection. The edit field, the Find button and the links
 * follow one another through Qt signals, and `changedShown_` decides whether the next refresh
 * drops the typed name.
 */
#include "studio/xref/ui/CFindObjView.h"

#include "platform/ui/ColumnCaptionFit.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/widgets/WaitCursor.h"
#include "platform/win/AnsiCase.h"
#include "studio/shell/ShellTexts.h"
#include "studio/xref/CReferenceCollector.h"
#include "studio/xref/XrefProject.h"
#include "studio/xref/ui/CDoubleObjView.h"
#include "studio/xref/ui/CLinksView.h"
#include "studio/xref/ui/CObjTypeView_.h"
#include "studio/xref/ui/CSearchAreaView.h"
#include "studio/xref/ui/XrefTexts.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>

namespace studio {

CFindObjView::CFindObjView(XrefProject& project, CReferenceCollector& collector, Panes panes, QWidget* parent)
    : QWidget(parent), project_(project), collector_(collector), panes_(panes), edit_(new QLineEdit(this)),
      find_(new QPushButton(QString::fromUtf8(xref_texts::Find), this)), list_(new QTreeWidget(this)),
      changed_(new QLabel(QString::fromUtf8(xref_texts::DataChanged), this)),
      refresh_(new QPushButton(QString::fromUtf8(xref_texts::Refresh), this)) {
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(5, 0, 5, 5);
    layout->addWidget(new QLabel(QString::fromUtf8(xref_texts::Object), this), 0, 0, 1, 2);
    layout->addWidget(edit_, 1, 0);
    layout->addWidget(find_, 1, 1);
    layout->addWidget(new QLabel(QString::fromUtf8(xref_texts::ObjectList), this), 2, 0, 1, 2);
    layout->addWidget(list_, 3, 0, 1, 2);
    layout->addWidget(changed_, 4, 0, 1, 2, Qt::AlignHCenter);
    layout->addWidget(refresh_, 5, 0, 1, 2);
    changed_->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0); background: rgb(255, 255, 255);"));
    changed_->setVisible(false);
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setAllColumnsShowFocus(true);
    connect(refresh_, &QPushButton::clicked, this, &CFindObjView::Refresh);
    connect(find_, &QPushButton::clicked, this, &CFindObjView::OnFind);
    connect(edit_, &QLineEdit::textChanged, this, &CFindObjView::OnEditChanged);
    connect(list_, &QTreeWidget::currentItemChanged, this, &CFindObjView::OnSelected);
    connect(list_->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { list_->sortItems(column, Qt::AscendingOrder); });
    // Comes last, as it runs OnEditChanged, which uses the Find button and the links pane.
    InitColumns();
}

void CFindObjView::InitColumns() {
    list_->clear();
    list_->setColumnCount(2);
    list_->setHeaderLabels({QString::fromUtf8(xref_texts::ObjectName), QString::fromUtf8(xref_texts::ObjectType)});
    list_->setColumnWidth(0, 80);
    list_->setColumnWidth(1, 145);
    ui::FitColumnsToCaptions(*list_->header());
    list_->header()->setSectionsClickable(true);
    OnEditChanged();
}

bool CFindObjView::ChangedShown() const {
    // Kept apart from the label, because isVisible() is also false while a parent widget is
    // hidden.
    return changedShown_;
}

void CFindObjView::ShowChanged() {
    changedShown_ = true;
    changed_->setVisible(true);
}

void CFindObjView::UpdateChangedLabel() {
    changedShown_ = project_.IsMarkedModified() || project_.AnyDocumentModified();
    changed_->setVisible(changedShown_);
}

void CFindObjView::Refresh() {
    const ui::WaitCursor wait;
    if (panes_.area.CountChecked() == 0 || panes_.kinds.CountChecked() == 0) {
        ui::GetMessageService().Show(xref_texts::NothingToSearch, ShellTexts::ApplicationTitle,
                                     ui::MessageIcon::Exclamation);
        list_->clear();
        edit_->clear();
        changedShown_ = false;
        changed_->setVisible(false);
        return;
    }
    panes_.links.Clear();
    list_->clear();
    // Read before SaveAll, after which saved documents no longer count as modified.
    const bool documentModified = project_.AnyDocumentModified();
    project_.SaveAll();
    // The server parses again only when a source changed; otherwise its last parse is collected anew.
    if (documentModified && !collector_.UpdateProjectInfo())
        ui::GetMessageService().Show(xref_texts::SourcesWithErrors, xref_texts::Warning, ui::MessageIcon::Exclamation);
    // When the label was shown, the name may belong to old data. Clearing it also disables Find
    // through OnEditChanged.
    if (changedShown_)
        edit_->clear();
    collector_.Collect(panes_.duplicates.DuplicatesOnly());
    for (const auto& [name, records] : collector_.GetResults()) {
        if (records.empty())
            continue;
        auto* row = new QTreeWidgetItem(list_);
        row->setText(0, QString::fromStdString(name));
        // The kind comes from the first record, which is why names without records are skipped
        // above. A string_view need not end in a zero, so its size is passed along.
        const std::string_view kind = records.front().kindText;
        row->setText(1, QString::fromUtf8(kind.data(), static_cast<qsizetype>(kind.size())));
    }
    // Names are read whole rather than cut at the column's first width.
    list_->resizeColumnToContents(0);
    changedShown_ = false;
    changed_->setVisible(false);
    // The project's mark goes with the label; otherwise the next UpdateChangedLabel would show it
    // again.
    project_.ClearMarkedModified();
}

void CFindObjView::OnSelected() {
    QTreeWidgetItem* row = list_->currentItem();
    if (!row)
        return;
    const std::string name = row->text(0).toStdString();
    {
        // With signals blocked, setting the name does not run OnEditChanged, so the Find button is
        // updated by hand.
        const QSignalBlocker quiet(edit_);
        edit_->setText(row->text(0));
        find_->setEnabled(!edit_->text().trimmed().isEmpty());
    }
    panes_.links.Clear();
    const auto found = collector_.GetResults().find(name);
    if (found == collector_.GetResults().end())
        return;
    const std::vector<std::string> checked = panes_.area.Tree().CheckedTexts();
    const auto isChecked = [&](const std::string& text) {
        return std::find(checked.begin(), checked.end(), text) != checked.end();
    };
    // Taken by value, since the record is edited for display and the collector's own has to stay
    // whole.
    for (ReferenceRecord record : found->second) {
        // A reference in the program's own source names no unit.
        if (record.file == record.programFile) {
            record.unitName.clear();
            record.file.clear();
        }
        // A reference from the program's own source has a blank unit by now, so it is the
        // program's name that lets it in.
        if (isChecked(record.unitName) || isChecked(record.programName))
            panes_.links.AddRow(record);
    }
}

// Searches from the top for a part of the name, with both sides in upper case: "lev" finds
// "Level1" because "LEV" is in "LEVEL1". No match leaves the selection as it was.
void CFindObjView::OnFind() {
    const std::string wanted = win::CharUpperA(edit_->text().toStdString());
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = list_->topLevelItem(i);
        if (win::CharUpperA(row->text(0).toStdString()).find(wanted) == std::string::npos)
            continue;
        // Runs OnSelected when the current row changes, which puts the row's full name in the edit
        // field and fills the links.
        list_->setCurrentItem(row);
        list_->scrollToItem(row);
        list_->setFocus();
        return;
    }
}

void CFindObjView::OnEditChanged() {
    const bool blank = edit_->text().trimmed().isEmpty();
    find_->setEnabled(!blank);
    // Spaces alone disable Find but leave the links; only a field with no characters clears them.
    if (edit_->text().isEmpty())
        panes_.links.Clear();
}

} // namespace studio
