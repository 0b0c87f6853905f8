#include "studio/shell/dialogs/CToolBarSheetEx.h"

#include "studio/shell/CMainFrame.h"
#include "studio/shell/FrameCommandTable.h"
#include "studio/shell/MainFrameToolbars.h"
#include "studio/shell/dialogs/DialogButtons.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr const char* GroupNames[] = {"Главная", "Отладка", "Элементы ФБД", "Трансляция"};
constexpr const char* MenuGroup = "Меню";

// The command page: the button groups and the buttons of the chosen one.
QWidget* CommandsPage(QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* groups = new QListWidget(page);
    auto* buttons = new QListWidget(page);
    for (const char* name : GroupNames) {
        groups->addItem(QString::fromUtf8(name));
    }
    groups->addItem(QString::fromUtf8(MenuGroup));
    QObject::connect(groups, &QListWidget::currentRowChanged, buttons, [buttons](int row) {
        buttons->clear();
        const auto toolbars = DefaultToolbars();
        if (row >= 0 && row < static_cast<int>(toolbars.size())) {
            for (const ToolbarButton& button : toolbars[row].buttons) {
                if (button.command != 0) {
                    buttons->addItem(QString::fromUtf8(button.text));
                }
            }
        } else if (row >= 0) {
            for (const FrameCommand& command : FrameCommandList()) {
                buttons->addItem(QString::fromUtf8(command.menuText).section('\t', 0, 0).remove('&'));
            }
        }
    });
    groups->setCurrentRow(0);
    auto* layout = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Категории:"), page));
    left->addWidget(groups);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Кнопки:"), page));
    right->addWidget(buttons);
    layout->addLayout(left);
    layout->addLayout(right);
    return page;
}

} // namespace

CToolBarsPageEx::CToolBarsPageEx(CMainFrame& frame, QWidget* parent)
    : QWidget(parent), frame_(frame), toolbars_(new QListWidget(this)) {
    for (const ToolbarDefinition& definition : DefaultToolbars()) {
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

CToolBarSheetEx::CToolBarSheetEx(CMainFrame& frame, QWidget* parent)
    : QDialog(parent), tabs_(new QTabWidget(this)), toolbarsPage_(new CToolBarsPageEx(frame, tabs_)) {
    setWindowTitle(QStringLiteral("Настроить"));
    tabs_->addTab(toolbarsPage_, QStringLiteral("Панели инструментов"));
    tabs_->addTab(CommandsPage(tabs_), QStringLiteral("Команды"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(MakeOkCancelButtons(*this));
}

void CToolBarSheetEx::accept() {
    toolbarsPage_->Apply();
    QDialog::accept();
}
