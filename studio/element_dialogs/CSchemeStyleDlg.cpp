/*
 * Builds a sheet of two tabs and ties its pages to the run of the dialog. exec initialises both
 * pages just before the dialog opens, so their tables must be filled by then. accept lets the
 * style page adjust its values before the dialog closes.
 */
#include "studio/element_dialogs/CSchemeStyleDlg.h"

#include "platform/ui/widgets/DialogButtons.h"
#include "studio/element_dialogs/CFontPage.h"
#include "studio/element_dialogs/CStylePage.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace studio {

CSchemeStyleDlg::CSchemeStyleDlg(const std::string& caption, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromStdString(caption));
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    stylePage_ = new CStylePage(tabs_);
    fontPage_ = new CFontPage(tabs_);
    tabs_->addTab(stylePage_, "Цвета и линии");
    tabs_->addTab(fontPage_, "Шрифт");
    layout->addWidget(tabs_);
    QDialogButtonBox* buttons = ui::MakeOkCancelButtons(*this);
    // accept is virtual, so a connection to QDialog::accept would reach the override too. Dropping
    // it first keeps one press of OK from running accept twice.
    disconnect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSchemeStyleDlg::accept);
    layout->addWidget(buttons);
}

int CSchemeStyleDlg::exec() {
    stylePage_->Initialise();
    fontPage_->Initialise();
    return QDialog::exec();
}

void CSchemeStyleDlg::accept() {
    stylePage_->OnOk();
    QDialog::accept();
}

} // namespace studio
