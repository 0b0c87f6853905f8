/*
 * Gathers toolbar visibility and button arrangement on two tabs and hands them to the frame on OK.
 * The toolbars page holds its choices as check states until Apply, while the commands page is
 * built on arrangement_, the sheet's copy. Cancelling skips accept, so neither reaches the frame.
 */
#include "studio/shell/dialogs/CToolBarSheetEx.h"

#include "platform/ui/widgets/DialogButtons.h"
#include "studio/shell/CMainFrame.h"
#include "studio/shell/MainFrameToolbars.h"
#include "studio/shell/dialogs/ToolbarCommandsPage.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace studio {

CToolBarsPageEx::CToolBarsPageEx(CMainFrame& frame, QWidget* parent)
    : QWidget(parent), frame_(frame), toolbars_(new QListWidget(this)) {
    for (const ToolbarDefinition& definition : DefaultToolbars()) {
        // Definitions for which the frame has no toolbar get no line; the id kept in the item lets
        // Apply find the toolbar again.
        if (const QToolBar* toolbar = frame.GetToolbar(definition.id)) {
            auto* item = new QListWidgetItem(toolbar->windowTitle(), toolbars_);
            item->setData(Qt::UserRole, definition.id);
            item->setCheckState(toolbar->isVisible() ? Qt::Checked : Qt::Unchecked);
        }
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Панели инструментов:"), this));
    layout->addWidget(toolbars_);
}

void CToolBarsPageEx::Apply() {
    for (int i = 0; i < toolbars_->count(); ++i) {
        const QListWidgetItem* item = toolbars_->item(i);
        if (QToolBar* toolbar = frame_.GetToolbar(item->data(Qt::UserRole).toUInt())) {
            toolbar->setVisible(item->checkState() == Qt::Checked);
        }
    }
}

// arrangement_ and tabs_ must stay declared ahead of the pages, since members are initialised in
// declaration order and the pages are built from them.
CToolBarSheetEx::CToolBarSheetEx(CMainFrame& frame, QWidget* parent)
    : QDialog(parent),
      frame_(frame),
      arrangement_(frame.GetToolbarCustomization()),
      tabs_(new QTabWidget(this)),
      toolbarsPage_(new CToolBarsPageEx(frame, tabs_)),
      commandsPage_(new ToolbarCommandsPage(frame, arrangement_, tabs_)) {
    setWindowTitle(QStringLiteral("Настроить"));
    tabs_->addTab(toolbarsPage_, QStringLiteral("Панели инструментов"));
    tabs_->addTab(commandsPage_, QStringLiteral("Команды"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(ui::MakeOkCancelButtons(*this));
}

void CToolBarSheetEx::accept() {
    toolbarsPage_->Apply();
    // The copy has to be stored first: ApplyToolbarCustomization takes no argument and works from
    // what the frame holds.
    frame_.GetToolbarCustomization() = arrangement_;
    frame_.ApplyToolbarCustomization();
    QDialog::accept();
}

} // namespace studio
