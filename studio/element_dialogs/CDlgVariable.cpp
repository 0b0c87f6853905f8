/*
 * Lets the user pick variables through one page per sort of variable, stacked under a combo box of
 * kinds. KindChanged hands the page of the chosen kind the current variable and a list code, fills
 * it and brings it to the front. accept asks the page of that same combo box entry to collect its
 * selection and copies the results. The kind of the last accepted choice is shared by all
 * instances and serves as a start value for the next exec.
 */
#include "studio/element_dialogs/CDlgVariable.h"

#include "platform/ui/widgets/DialogButtons.h"
#include "studio/element_dialogs/CDlgVariableArray.h"
#include "studio/element_dialogs/CDlgVariableTemp.h"
#include "studio/element_dialogs/VariableListPage.h"
#include "studio/element_dialogs/VariablePageList.h"

#include <QComboBox>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace studio {

namespace {

// A kind code, not a combo box position; StartEntry receives it together with the current variable
// to work out the start entry.
std::int32_t s_rememberedKind = 0;

} // namespace

std::int32_t CDlgVariable::RememberedKind() {
    return s_rememberedKind;
}

// The sources are kept by reference and shared with the user, array and parameter pages, so they
// have to outlive the dialog.
CDlgVariable::CDlgVariable(const VariableSources& sources, VariableDbPage* dbPage, QWidget* parent)
    : QDialog(parent), sources_(sources) {
    setWindowTitle("Выберите переменные");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Тип переменной:", this));
    kinds_ = new QComboBox(this);
    for (const VariableKindEntry& entry : VariableKindEntries()) {
        kinds_->addItem(entry.text, entry.kindCode);
    }
    layout->addWidget(kinds_);
    pages_ = new QStackedWidget(this);
    // An empty page that stands for "nothing to offer"; GetShownPage reports it as null.
    none_ = new QWidget(pages_);
    db_ = dbPage;
    temp_ = new CDlgVariableTemp(pages_);
    user_ = new CDlgVariableUser(sources_, pages_);
    array_ = new CDlgVariableArray(sources_, pages_);
    param_ = new CDlgVariableParam(sources_, pages_);
    // The stack takes ownership of the pages added to it, so a database page supplied by the
    // caller is destroyed with this dialog. A null one is left out, and KindChanged and accept
    // check for it again.
    for (QWidget* page : std::initializer_list<QWidget*>{none_, db_, temp_, user_, array_, param_}) {
        if (page != nullptr) {
            pages_->addWidget(page);
        }
    }
    layout->addWidget(pages_, 1);
    layout->addWidget(ui::MakeOkCancelButtons(*this));
    connect(kinds_, &QComboBox::currentIndexChanged, this, [this] { KindChanged(); });
    // A double click counts as OK. The database page gives no access to a list through its
    // interface, so it is not connected here.
    for (VariablePageList* list : {user_->GetList(), param_->GetList(), array_->GetArrays(), array_->GetIndexes()}) {
        connect(list, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });
    }
    connect(temp_->GetList(), &QAbstractItemView::doubleClicked, this, [this] { accept(); });
}

QWidget* CDlgVariable::GetShownPage() const {
    return pages_->currentWidget() == none_ ? nullptr : pages_->currentWidget();
}

int CDlgVariable::exec() {
    const std::optional<int> start = StartEntry(current_, s_rememberedKind, sources_.projectVariables,
                                                sources_.scheme.variables, sources_.scheme.parameters);
    {
        // Setting an index that is already current emits nothing, so KindChanged is called
        // directly afterwards, and the signal is held back to keep it from running twice.
        const QSignalBlocker blocker(kinds_);
        kinds_->setCurrentIndex(start.value_or(-1));
    }
    KindChanged();
    return QDialog::exec();
}

// Yields 0 when no entry is chosen, so callers that need to tell the cases apart look at the combo
// box index, as accept does.
std::int32_t CDlgVariable::SelectedKind() const {
    return kinds_->currentIndex() < 0 ? 0 : kinds_->currentData().toInt();
}

void CDlgVariable::KindChanged() {
    // The empty page comes first, so each early return below leaves nothing on show instead of the
    // page of the previous kind.
    pages_->setCurrentWidget(none_);
    const std::int32_t kind = SelectedKind();
    const std::int32_t listCode = KindToListCode(kind);
    // A kind without an entry of its own falls back on the page of entry 0.
    const auto entry = KindEntryPosition(kind);
    const VariablePage page = VariableKindEntries()[static_cast<std::size_t>(entry.value_or(0))].page;
    QWidget* shown = nullptr;
    switch (page) {
    case VariablePage::Db:
        if (db_ == nullptr) {
            return;
        }
        if (dbOnly_) {
            db_->SetMultiSelect(false);
        }
        // The current variable and the list code have to be set before FillList. The long-name
        // choice is then loaded before the columns are updated, because the columns depend on it.
        db_->SetCurrent(current_);
        db_->SetListKind(listCode);
        db_->FillList();
        db_->ExchangeLongNameFlag(false);
        db_->UpdateNameColumns();
        shown = db_;
        break;
    case VariablePage::Temporary:
        // The flag is set before the early return, so the page is told of the database-only mode
        // even though it is not shown.
        temp_->SetEnabledFlag(dbOnly_ ? 0 : 1);
        if (dbOnly_) {
            return;
        }
        temp_->SetCurrent(current_);
        temp_->SetListKind(listCode);
        shown = temp_;
        break;
    case VariablePage::User:
    case VariablePage::Array:
        if (dbOnly_) {
            return;
        }
        if (page == VariablePage::User) {
            user_->SetCurrent(current_);
            user_->SetListKind(listCode);
            user_->FillList();
            // Sorted only after FillList has put the rows in place; the array page below follows
            // the same order.
            user_->GetList()->sortItems(0, Qt::AscendingOrder);
            shown = user_;
        } else {
            array_->SetCurrent(current_);
            array_->SetListKind(listCode);
            array_->FillList();
            array_->GetArrays()->sortItems(0, Qt::AscendingOrder);
            shown = array_;
        }
        break;
    case VariablePage::Parameter:
        if (dbOnly_) {
            return;
        }
        param_->SetCurrent(current_);
        param_->FillList();
        shown = param_;
        break;
    }
    // The cases that get this far have set a page; the others have returned with the empty page in
    // front.
    pages_->setCurrentWidget(shown);
}

void CDlgVariable::accept() {
    // Cleared first, so a refused OK leaves no results of an earlier choice behind.
    results_.clear();
    if (kinds_->currentIndex() < 0) {
        return;
    }
    const std::int32_t kind = SelectedKind();
    switch (VariableKindEntries()[static_cast<std::size_t>(kinds_->currentIndex())].page) {
    case VariablePage::Db:
        if (db_ != nullptr) {
            db_->CollectSelection();
            results_ = db_->Results();
        }
        break;
    case VariablePage::Temporary:
        temp_->CollectSelection();
        results_ = temp_->Results();
        break;
    case VariablePage::User:
        if (!dbOnly_) {
            user_->CollectSelection();
            results_ = user_->Results();
        }
        break;
    case VariablePage::Array:
        if (!dbOnly_) {
            array_->CollectSelection();
            results_ = array_->Results();
        }
        break;
    case VariablePage::Parameter:
        if (!dbOnly_) {
            param_->CollectSelection();
            results_ = param_->Results();
        }
        break;
    }
    // Without a selection the dialog stays open, and the remembered kind keeps its value because
    // it is stored only below this check.
    if (results_.empty()) {
        return;
    }
    s_rememberedKind = kind;
    QDialog::accept();
}

} // namespace studio
