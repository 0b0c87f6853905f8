/*
 * Lets the user choose a function from a library and builds the template for calling it. Choosing
 * a library runs OnLibraryChanged, which has FillFunctionList build rows_ and the visible list;
 * choosing a row runs OnRowChanged, which opens the number and input-count fields that the
 * function takes. The name shown in column 0 is also the key into rows_, so the two must stay the
 * same text. accept checks the fields, has the host complete the template and keeps it in result_
 * for GetSelectedFunction.
 */
#include "studio/element_dialogs/CFuncsListDlg.h"

#include "platform/ui/MessageService.h"
#include "platform/ui/widgets/CListCtrlEx.h"
#include "platform/ui/widgets/DialogButtons.h"
#include "studio/fbd_model/catalogue/CFBDFuncAlgoblockInserter.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <cstdlib>

namespace studio {

namespace {

constexpr int SearchLength = 64;
constexpr int InputCountLength = 3;

bool IsProjectItem(const std::string& name) {
    return name == CFBDFuncAlgoblockInserter::ProjectFunctionsName ||
           name == CFBDFuncAlgoblockInserter::ProjectAlgoblocksName;
}

} // namespace

CFuncsListDlg::CFuncsListDlg(FunctionListHost& host, QWidget* parent) : QDialog(parent), host_(host) {
    setWindowTitle("Список функций");
    auto* layout = new QGridLayout(this);

    auto* libraryBox = new QGroupBox(" Библиотеки ", this);
    auto* libraryLayout = new QVBoxLayout(libraryBox);
    libraries_ = new QListWidget(libraryBox);
    libraryDescription_ = new QPlainTextEdit(libraryBox);
    libraryDescription_->setReadOnly(true);
    libraryDescription_->setMaximumHeight(60);
    libraryLayout->addWidget(libraries_);
    libraryLayout->addWidget(libraryDescription_);
    layout->addWidget(libraryBox, 0, 0, 3, 1);

    search_ = new QLineEdit(this);
    search_->setMaxLength(SearchLength);
    layout->addWidget(search_, 0, 1);
    functions_ = new ui::CListCtrlEx(this);
    functions_->setColumnCount(2);
    functions_->setHeaderLabels({"Имя", "Назначение"});
    functions_->header()->resizeSection(0, 90);
    functions_->header()->resizeSection(1, 380);
    functions_->setSelectionMode(QAbstractItemView::SingleSelection);
    functions_->setRootIsDecorated(false);
    functions_->SetOwnerDraw(true);
    layout->addWidget(functions_, 1, 1);

    auto* fields = new QFormLayout;
    number_ = new QLineEdit(this);
    // The validator only limits typing. A number such as 40000 can be entered here and is left for
    // accept to judge.
    number_->setValidator(new QIntValidator(0, 99999, number_));
    fields->addRow("Номер алгоблока:", number_);
    inputCount_ = new QLineEdit(this);
    inputCount_->setMaxLength(InputCountLength);
    inputCount_->setValidator(new QIntValidator(0, 999, inputCount_));
    fields->addRow("Количество дополнительных входов:", inputCount_);
    typed_ = new QCheckBox("Показать типизированные функции", this);
    fields->addRow(typed_);
    layout->addLayout(fields, 2, 1);

    QDialogButtonBox* buttons = ui::MakeOkCancelButtons(*this);
    // Any link the helper made to QDialog::accept is dropped first. That function is virtual, so
    // with both links one press of OK would run the override twice.
    disconnect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &CFuncsListDlg::accept);
    layout->addWidget(buttons, 3, 0, 1, 2);

    connect(libraries_, &QListWidget::currentRowChanged, this, &CFuncsListDlg::OnLibraryChanged);
    connect(functions_, &QTreeWidget::currentItemChanged, this, &CFuncsListDlg::OnRowChanged);
    connect(functions_, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });
    // textEdited is sent for the user's typing only, so the name that OnRowChanged puts in the
    // field does not start a search.
    connect(search_, &QLineEdit::textEdited, this, &CFuncsListDlg::OnSearch);
    // clicked, too, comes only from the user; the setChecked calls in exec do not refill the list.
    connect(typed_, &QCheckBox::clicked, this, [this](bool checked) {
        host_.SetShowTypedFunctions(checked ? 1 : 0);
        FillFunctionList();
    });
}

void CFuncsListDlg::SetInitialFunction(const std::string& functionName, const std::string& libraryName) {
    initialFunction_ = functionName;
    initialLibrary_ = libraryName;
}

int CFuncsListDlg::exec() {
    // The box is set before any list is filled, because FillFunctionList reads it to decide which
    // functions to show.
    typed_->setChecked(host_.ReadShowTypedSetting() != 0);
    host_.SetShowTypedFunctions(typed_->isChecked() ? 1 : 0);
    number_->setEnabled(false);
    inputCount_->setEnabled(false);
    {
        // Signals are held back while the list is refilled, and the handler is then called once by
        // hand for the final row.
        const QSignalBlocker blocker(libraries_);
        libraries_->clear();
        for (const std::string& name : LibraryListNames(host_.GetItems()))
            libraries_->addItem(QString::fromStdString(name));
        libraries_->setCurrentRow(0);
    }
    OnLibraryChanged(libraries_->currentRow());
    if (!initialFunction_.empty()) {
        // Selecting the function ends in OnRowChanged, which empties both fields, so the initial
        // number and input count can be put in only afterwards.
        SelectFunction(initialFunction_, initialLibrary_);
        number_->setText(QString::fromStdString(initialNumber_));
        if (initialInputCount_)
            inputCount_->setText(QString::number(*initialInputCount_));
    }
    // An unsupported platform brings up a message, but the dialog still opens.
    if (const auto version = host_.GetPlatformVersion()) {
        typed_->setVisible(PlatformOffersTypedFunctions(*version));
        typed_->setChecked(host_.ReadShowTypedSetting() != 0);
    } else {
        char text[64];
        std::snprintf(text, sizeof text, "платформа %d не поддерживается", host_.GetTargetVersionId());
        ui::GetMessageService().Show(text, "ИСР VELMOR", ui::MessageIcon::Error);
    }
    return QDialog::exec();
}

// Finds the item by its short name and gives null if there is none; callers then show an empty
// description or an empty list.
const CatalogueItem* CFuncsListDlg::SelectedItem() const {
    for (const CatalogueItem& item : host_.GetItems()) {
        if (item.ShortName == selectedLibrary_)
            return &item;
    }
    return nullptr;
}

void CFuncsListDlg::OnLibraryChanged(int index) {
    if (index == libraryIndex_ || index < 0)
        return;
    libraryIndex_ = index;
    selectedLibrary_ = libraries_->item(index)->text().toStdString();
    // The project's own items are refreshed before SelectedItem is called, so that the description
    // and the rows come from the new state.
    if (IsProjectItem(selectedLibrary_))
        host_.RefreshProjectItems();
    const CatalogueItem* item = SelectedItem();
    libraryDescription_->setPlainText(item == nullptr ? QString() : QString::fromStdString(item->Description));
    FillFunctionList();
}

void CFuncsListDlg::FillFunctionList() {
    const CatalogueItem* item = SelectedItem();
    rows_ = item == nullptr ? FunctionRows{} : BuildFunctionRows(*item, typed_->isChecked());
    // The blocker lasts to the end of the method and so covers SelectRow as well; that is why
    // SelectRow calls OnRowChanged itself instead of counting on the signal.
    const QSignalBlocker blocker(functions_);
    functions_->clear();
    for (const auto& [name, row] : rows_) {
        auto* listed = new QTreeWidgetItem(functions_);
        listed->setText(0, QString::fromStdString(name));
        listed->setText(1, QString::fromStdString(row.description));
    }
    // With the names emptied, accept refuses to go on, so a function of the previous library
    // cannot be returned.
    if (rows_.empty()) {
        selectedName_.clear();
        selectedDescription_.clear();
        search_->clear();
        return;
    }
    SelectRow(0);
}

void CFuncsListDlg::SelectRow(int row) {
    QTreeWidgetItem* item = functions_->topLevelItem(row);
    if (item == nullptr)
        return;
    functions_->clearSelection();
    functions_->setCurrentItem(item);
    item->setSelected(true);
    functions_->scrollToItem(item);
    OnRowChanged();
}

void CFuncsListDlg::OnRowChanged() {
    const QTreeWidgetItem* item = functions_->currentItem();
    if (item == nullptr)
        return;
    selectedName_ = item->text(0).toStdString();
    selectedDescription_ = item->text(1).toStdString();
    // While the user types in the search field, its text is left alone; otherwise the found name
    // would replace the few letters typed so far.
    if (!search_->hasFocus())
        search_->setText(item->text(0));
    if (libraryIndex_ < 0)
        return;
    // Both fields are emptied at every row change, since a value entered for one function must not
    // pass to the next. The row's flags then decide which of them open.
    number_->clear();
    number_->setEnabled(false);
    inputCount_->clear();
    inputCount_->setEnabled(false);
    const auto row = rows_.find(selectedName_);
    if (row == rows_.end())
        return;
    number_->setEnabled(row->second.isNumbering != 0);
    inputCount_->setEnabled(row->second.isArgsCountIndefinite != 0);
}

// Goes to the first name that begins with the text, ignoring case. Empty text begins every name,
// so it leads to row 0, as does text that matches nothing.
void CFuncsListDlg::OnSearch(const QString& text) {
    for (int row = 0; row < functions_->topLevelItemCount(); ++row) {
        if (functions_->topLevelItem(row)->text(0).startsWith(text, Qt::CaseInsensitive)) {
            SelectRow(row);
            return;
        }
    }
    SelectRow(0);
}

void CFuncsListDlg::SelectFunction(const std::string& functionName, const std::string& libraryName) {
    const QString library = QString::fromStdString(libraryName);
    if (library.compare(QString::fromStdString(selectedLibrary_), Qt::CaseInsensitive) != 0) {
        for (int index = 0; index < libraries_->count(); ++index) {
            if (libraries_->item(index)->text().startsWith(library, Qt::CaseInsensitive)) {
                // The signal is not blocked here, so OnLibraryChanged has already filled the
                // function list of the new library when the search below starts.
                libraries_->setCurrentRow(index);
                break;
            }
        }
    }
    const QString name = QString::fromStdString(functionName);
    // All names are compared before any description, so a function with that name wins over an
    // earlier row that only has it as its description.
    for (int column : {0, 1}) {
        for (int row = 0; row < functions_->topLevelItemCount(); ++row) {
            if (functions_->topLevelItem(row)->text(column).compare(name, Qt::CaseInsensitive) == 0) {
                SelectRow(row);
                return;
            }
        }
    }
    SelectRow(0);
}

void CFuncsListDlg::accept() {
    if ((selectedName_.empty() && selectedDescription_.empty()) || libraryIndex_ < 0)
        return;
    // Saved ahead of the checks below, so the setting is kept even when the number is refused.
    host_.WriteShowTypedSetting(typed_->isChecked() ? 1 : 0);
    FunctionCallTemplate callTemplate;
    const std::string numberText = number_->text().toStdString();
    if (number_->isEnabled()) {
        if (!IsAlgoblockNumberAccepted(numberText)) {
            ui::GetMessageService().Show("Значение номера функции должно быть в пределах от 1 до 32767", {},
                                         ui::MessageIcon::Exclamation);
            return;
        }
        callTemplate.IsNumbering = 1;
        callTemplate.NumberText = numberText;
        // An empty text that passes the check is recorded as no number: "12" gives 1, "" gives 0.
        callTemplate.HasNumber = numberText.empty() ? 0 : 1;
    }
    const std::string extraText = inputCount_->text().toStdString();
    if (inputCount_->isEnabled()) {
        callTemplate.IsArgsCountIndefinite = 1;
        // An empty field becomes 0 extra inputs, since atoi gives 0 for text without digits.
        callTemplate.ExtraInputCount = std::atoi(extraText.c_str());
    }
    const QTreeWidgetItem* item = functions_->currentItem();
    // The current item is looked up again for its argument and return counts; no item and an
    // unknown name both end in rows_.end().
    const auto row = item == nullptr ? rows_.end() : rows_.find(item->text(0).toStdString());
    if (row == rows_.end())
        return;
    if (!host_.FillCallTemplate(selectedLibrary_, row->first, numberText, extraText, row->second.argCount,
                                row->second.retCount, callTemplate)) {
        ui::GetMessageService().Show("Не удалось получить описание функции \"" + row->first + "\".", {},
                                     ui::MessageIcon::Error);
        return;
    }
    // Reached only after the host has filled the template, so a failed attempt leaves the earlier
    // result in place and the dialog open.
    result_ = callTemplate;
    QDialog::accept();
}

// Copies out what the last successful accept stored, so it is meant to be called after exec has
// reported acceptance.
bool CFuncsListDlg::GetSelectedFunction(FunctionCallTemplate& callTemplate) const {
    callTemplate = result_;
    return true;
}

} // namespace studio
