/*
 * Runs the modal choice of one procedure from a filtered list. exec picks the starting filter,
 * either the remembered one or the one that suits the current name, and fills the list before the
 * dialog opens; a later change of the filter combo box refills it. accept checks the selection,
 * stores the name and language that the caller reads back, and closes the dialog. When an existing
 * element is edited, the name must be set before exec.
 */
#include "studio/element_dialogs/CProcDlg.h"

#include "platform/ui/widgets/DialogButtons.h"
#include "studio/element_dialogs/ProcedureNameDialogs.h"
#include "studio/shell/CharacterClasses.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace studio {

namespace {

// The filter of the last procedure chosen for a new element, while the program runs.
ProcedureFilter s_insertFilter = ProcedureFilter::All;

} // namespace

CProcDlg::CProcDlg(bool inserting, std::vector<ProcedureEntry> procedures, QWidget* parent)
    : QDialog(parent), inserting_(inserting), procedures_(std::move(procedures)) {
    setWindowTitle("Выберите процедуру");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Тип процедур :", this));
    filters_ = new QComboBox(this);
    filters_->addItems({"Все процедуры", "Процедуры ФБД", "Процедуры СТ"});
    layout->addWidget(filters_);
    layout->addWidget(new QLabel("Процедуры:", this));
    list_ = new QListWidget(this);
    list_->setViewMode(QListView::ListMode);
    list_->setFlow(QListView::TopToBottom);
    list_->setWrapping(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSortingEnabled(true);
    list_->setIconSize(QSize(16, 16));
    layout->addWidget(list_);
    layout->addWidget(ui::MakeOkCancelButtons(*this));
    connect(filters_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The index is cast straight to ProcedureFilter, so the combo box entries must stand in
        // the order of its values. An index of -1, no choice, becomes 0.
        filter_ = static_cast<ProcedureFilter>(std::max(index, 0));
        FillList();
    });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
}

int CProcDlg::exec() {
    if (inserting_) {
        filter_ = s_insertFilter;
        // After a cancelled insertion GetProcName is therefore empty, while a cancelled edit keeps
        // the name it was given.
        name_.clear();
    } else {
        filter_ = ProcedureFilterOfName(name_);
    }
    {
        // The index handler must stay silent here: FillList is called once below, whether or not
        // the index really changed.
        const QSignalBlocker blocker(filters_);
        filters_->setCurrentIndex(static_cast<int>(filter_));
    }
    FillList();
    return QDialog::exec();
}

void CProcDlg::FillList() {
    list_->clear();
    const QIcon stIcon = style()->standardIcon(QStyle::SP_FileIcon);
    const QIcon fbdIcon = style()->standardIcon(QStyle::SP_FileDialogDetailedView);
    for (const ProcedureEntry& entry : FilterProcedures(procedures_, filter_)) {
        auto* item = new QListWidgetItem(entry.language == StProcedureLanguage ? stIcon : fbdIcon,
                                         QString::fromStdString(entry.name));
        item->setData(Qt::UserRole, entry.language);
        list_->addItem(item);
    }
}

void CProcDlg::accept() {
    const QListWidgetItem* item = list_->currentItem();
    // A list's current item can be unselected, so both are checked. Without a selection OK does
    // nothing and the dialog stays open.
    if (item == nullptr || !item->isSelected() || item->text().isEmpty())
        return;
    const std::string name = item->text().toStdString();
    if (!IsValidIdentifier(name)) {
        CNameIsProcDlg explanation(this);
        if (explanation.exec() == CNameIsProcDlg::HelpId) {
            CRuleProcNameDlg rules(this);
            rules.exec();
        }
        return;
    }
    name_ = name;
    // Reached only by a valid choice, so cancelling leaves the remembered filter alone.
    s_insertFilter = filter_;
    language_ = ProcedureLanguageOf(procedures_, name_);
    QDialog::accept();
}

} // namespace studio
