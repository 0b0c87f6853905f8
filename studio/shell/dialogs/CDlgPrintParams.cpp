/*
 * Holds the file and numbering pages over one PrintSettings object and decides what happens to it
 * on closing.
 */
#include "studio/shell/dialogs/CDlgPrintParams.h"

#include "platform/ui/widgets/DialogButtons.h"
#include "studio/shell/dialogs/CDlgPrintFiles.h"
#include "studio/shell/dialogs/CDlgPrintParamEx.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace studio {

CDlgPrintParams::CDlgPrintParams(PrintSettings& settings, const std::vector<std::string>& projectFiles,
                                 QWidget* parent)
    : QDialog(parent), settings_(settings), tabs_(new QTabWidget(this)),
      files_(new CDlgPrintFiles(settings, projectFiles, tabs_)), params_(new CDlgPrintParamEx(settings, tabs_)) {
    setWindowTitle(QStringLiteral("Дополнительно"));
    tabs_->addTab(files_, QStringLiteral("Файлы"));
    tabs_->addTab(params_, QStringLiteral("Параметры"));
    // Connected after the tabs are added, so the signal for the first tab is not seen. Activate
    // then runs each time the numbering page comes to the front.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        if (tabs_->widget(index) == params_) {
            params_->Activate();
        }
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(ui::MakeOkCancelButtons(*this));
}

void CDlgPrintParams::accept() {
    params_->Confirm();
    QDialog::accept();
}

void CDlgPrintParams::reject() {
    // Both are reset together, so that the flag does not ask for a batch whose list is empty.
    settings_.printList.clear();
    settings_.printDirect = false;
    QDialog::reject();
}

} // namespace studio
