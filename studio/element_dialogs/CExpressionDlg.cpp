/*
 * Edits the text of one expression and the type of its result. The caller sets text, type and
 * mode, then exec copies them into the widgets; accept copies them back, so a cancelled dialog
 * leaves the getters' values as they were. Each change in the widgets runs UpdateOk, whose button
 * state accept relies on.
 */
#include "studio/element_dialogs/CExpressionDlg.h"

#include "platform/ui/widgets/DialogButtons.h"
#include "studio/element_dialogs/ExpressionTypes.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio {

namespace {

// The type last chosen for a new element, offered first to the next one while the program runs.
int s_insertTypeIndex = 0;

} // namespace

// The keyword store is held by reference and read again in exec and accept, so it must outlive the
// dialog.
CExpressionDlg::CExpressionDlg(const CKeyWordsStore& keyWords, QWidget* parent) : QDialog(parent), keyWords_(keyWords) {
    setWindowTitle("Выражение СТ");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Выражение", this));
    edit_ = new QPlainTextEdit(this);
    layout->addWidget(edit_);
    layout->addWidget(new QLabel("Тип результата выражения:", this));
    types_ = new QComboBox(this);
    types_->setInsertPolicy(QComboBox::InsertAlphabetically);
    layout->addWidget(types_);
    QDialogButtonBox* buttons = ui::MakeOkCancelButtons(*this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    layout->addWidget(buttons);
    connect(edit_, &QPlainTextEdit::textChanged, this, &CExpressionDlg::UpdateOk);
    // The remembered value is a position in the sorted list, not a type code. Editing an existing
    // element does not change it.
    connect(types_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (mode_ == Inserting && index >= 0)
            s_insertTypeIndex = index;
        UpdateOk();
    });
}

int CExpressionDlg::exec() {
    edit_->setPlainText(QString::fromStdString(text_));
    const CKeyWordsStore::NameMap& types = keyWords_.GetExpressionTypeMap();
    QStringList names;
    for (const std::string& name : ExpressionTypeNames(types))
        names.push_back(QString::fromStdString(name));
    names.sort(Qt::CaseInsensitive);
    {
        // Filling an empty combo box makes its first item current; unblocked, that would overwrite
        // the remembered index with 0.
        const QSignalBlocker blocker(types_);
        types_->clear();
        types_->addItems(names);
        types_->setCurrentIndex(-1);
    }
    if (mode_ == Inserting) {
        // The type list may be shorter than when the index was remembered, and then nothing is
        // preselected.
        types_->setCurrentIndex(s_insertTypeIndex < types_->count() ? s_insertTypeIndex : -1);
    } else if (const auto name = PreselectExpressionType(types, resultType_)) {
        const QString wanted = QString::fromStdString(*name);
        // Takes the first entry that begins with the wanted name, ignoring case.
        for (int index = 0; index < types_->count(); ++index) {
            if (types_->itemText(index).startsWith(wanted, Qt::CaseInsensitive)) {
                types_->setCurrentIndex(index);
                break;
            }
        }
    }
    UpdateOk();
    edit_->selectAll();
    return QDialog::exec();
}

void CExpressionDlg::UpdateOk() {
    const bool text = !edit_->toPlainText().trimmed().isEmpty();
    const bool type = !types_->currentText().trimmed().isEmpty();
    ok_->setEnabled(text && type);
}

void CExpressionDlg::accept() {
    if (!ok_->isEnabled())
        return;
    text_ = edit_->toPlainText().toStdString();
    const auto& types = keyWords_.GetExpressionTypeMap();
    const auto found = types.find(types_->currentText().toStdString());
    // A type name missing from the map is stored as 0.
    resultType_ = found == types.end() ? 0 : found->second;
    QDialog::accept();
}

} // namespace studio
