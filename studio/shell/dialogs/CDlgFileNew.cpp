/*
 * Asks for the kind and the file name of a new module. The list has two separate states: the
 * current row, which is the mark exchanged through rememberedKind_, and the selection, which alone
 * sets kind_. Pressing OK checks the name, and fileName_ is filled only when the check passes, so
 * it is to be read after the dialog was accepted.
 */
#include "studio/shell/dialogs/CDlgFileNew.h"

#include "platform/ui/Pictograms.h"
#include "platform/ui/widgets/DialogButtons.h"
#include "studio/shell/dialogs/NewModuleName.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace studio {

// The reference is kept and written to in accept, so the caller's variable must outlive the
// dialog.
CDlgFileNew::CDlgFileNew(QWidget* parent, int& rememberedKind, const std::string& projectFolder)
    : QDialog(parent), rememberedKind_(rememberedKind), kinds_(new QListWidget(this)), name_(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("Создать..."));
    kinds_->setObjectName(QStringLiteral("1112"));
    kinds_->setViewMode(QListView::IconMode);
    kinds_->setIconSize(QSize(32, 32));
    kinds_->setGridSize(QSize(110, 64));
    kinds_->setMovement(QListView::Static);
    kinds_->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const ModuleKind& kind : ModuleKinds()) {
        kinds_->addItem(
            new QListWidgetItem(ui::Pictogram(QString::fromUtf8(kind.pictogram)), QString::fromUtf8(kind.text)));
    }
    // The mark shows the kind used last without choosing it: the kind stays the first until the user picks one.
    kinds_->setCurrentRow(rememberedKind_, QItemSelectionModel::NoUpdate);
    // The kind is a row number and so follows the order of ModuleKinds(). An emptied selection
    // leaves the last kind in place.
    connect(kinds_, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> selected = kinds_->selectedItems();
        if (!selected.isEmpty()) {
            kind_ = kinds_->row(selected.front());
        }
    });
    name_->setObjectName(QStringLiteral("1030"));

    auto* fields = new QFormLayout;
    auto* folder = new QLabel(QString::fromStdString(projectFolder), this);
    folder->setObjectName(QStringLiteral("1756"));
    fields->addRow(QStringLiteral("Имя файла:"), name_);
    fields->addRow(QStringLiteral("Путь:"), folder);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(kinds_);
    layout->addLayout(fields);
    layout->addWidget(ui::MakeOkCancelButtons(*this));
    resize(600, 260);
}

void CDlgFileNew::accept() {
    // Stored before the check, since a refusal returns early.
    rememberedKind_ = kinds_->currentRow();
    // The last argument is false while the list has no current row, which currentRow() reports as
    // -1.
    const NewModuleNameResult result =
        CheckNewModuleName(name_->text().toStdString(), kind_, kinds_->currentRow() >= 0);
    if (result.refusal) {
        ShowRefusal(*result.refusal);
        if (result.refusal->focusName) {
            name_->setFocus();
        }
        return;
    }
    fileName_ = result.fileName;
    QDialog::accept();
}

} // namespace studio
