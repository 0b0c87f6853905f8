#include "studio/shell/dialogs/ToolbarCommandsPage.h"

#include "studio/shell/CMainFrame.h"
#include "studio/shell/MainFrameToolbars.h"
#include "studio/shell/ToolbarCustomization.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr const char* SeparatorText = "—— разделитель ——";

QListWidgetItem* CommandItem(std::uint32_t command, QListWidget& list) {
    const QString text = command == 0 ? QString::fromUtf8(SeparatorText)
                                      : QString::fromStdString(ToolbarCustomization::ButtonText(command));
    auto* item = new QListWidgetItem(text, &list);
    item->setData(Qt::UserRole, command);
    return item;
}

QPushButton* Button(const char* text, QWidget* parent, QVBoxLayout& layout) {
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    layout.addWidget(button);
    return button;
}

} // namespace

ToolbarCommandsPage::ToolbarCommandsPage(const CMainFrame& frame, ToolbarCustomization& arrangement,
                                         QWidget* parent)
    : QWidget(parent),
      arrangement_(arrangement),
      groups_(new QListWidget(this)),
      commands_(new QListWidget(this)),
      toolbar_(new QComboBox(this)),
      buttons_(new QListWidget(this)) {
    for (const ToolbarCustomization::ButtonGroup& group : ToolbarCustomization::ButtonGroups()) {
        groups_->addItem(QString::fromStdString(group.title));
    }
    for (const ToolbarDefinition& definition : DefaultToolbars()) {
        if (const QToolBar* toolbar = frame.GetToolbar(definition.id)) {
            toolbar_->addItem(toolbar->windowTitle(), definition.id);
        }
    }

    auto* actions = new QVBoxLayout;
    actions->addStretch();
    connect(Button("Добавить >", this, *actions), &QPushButton::clicked, this, &ToolbarCommandsPage::AddCommand);
    connect(Button("Разделитель >", this, *actions), &QPushButton::clicked, this, &ToolbarCommandsPage::AddSeparator);
    connect(Button("< Убрать", this, *actions), &QPushButton::clicked, this, &ToolbarCommandsPage::RemoveButton);
    connect(Button("Сброс", this, *actions), &QPushButton::clicked, this, &ToolbarCommandsPage::ResetToolbar);
    actions->addStretch();

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Категории:"), this));
    left->addWidget(groups_);
    left->addWidget(new QLabel(QStringLiteral("Кнопки:"), this));
    left->addWidget(commands_);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Панель инструментов:"), this));
    right->addWidget(toolbar_);
    right->addWidget(buttons_);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(actions);
    layout->addLayout(right);

    connect(groups_, &QListWidget::currentRowChanged, this, &ToolbarCommandsPage::ShowGroup);
    connect(toolbar_, &QComboBox::currentIndexChanged, this, &ToolbarCommandsPage::ShowToolbar);
    groups_->setCurrentRow(0);
    ShowToolbar();
}

void ToolbarCommandsPage::AddCommand() {
    if (const QListWidgetItem* item = commands_->currentItem()) {
        Insert(item->data(Qt::UserRole).toUInt());
    }
}

void ToolbarCommandsPage::AddSeparator() {
    Insert(0);
}

void ToolbarCommandsPage::RemoveButton() {
    const int row = buttons_->currentRow();
    if (row >= 0 && arrangement_.RemoveButton(ChosenToolbar(), static_cast<std::size_t>(row))) {
        ShowToolbar();
        buttons_->setCurrentRow(std::min(row, buttons_->count() - 1));
    }
}

void ToolbarCommandsPage::ResetToolbar() {
    arrangement_.ResetToolbar(ChosenToolbar());
    ShowToolbar();
}

std::uint32_t ToolbarCommandsPage::ChosenToolbar() const {
    return toolbar_->currentData().toUInt();
}

void ToolbarCommandsPage::Insert(std::uint32_t command) {
    const int row = buttons_->currentRow();
    const std::size_t place = row < 0 ? arrangement_.GetButtons(ChosenToolbar()).size() : static_cast<std::size_t>(row);
    if (arrangement_.InsertButton(ChosenToolbar(), place, command)) {
        ShowToolbar();
        buttons_->setCurrentRow(static_cast<int>(place) + 1 < buttons_->count() ? static_cast<int>(place) + 1 : -1);
    }
}

void ToolbarCommandsPage::ShowGroup(int group) {
    commands_->clear();
    const auto& groups = ToolbarCustomization::ButtonGroups();
    if (group >= 0 && group < static_cast<int>(groups.size())) {
        for (const std::uint32_t command : groups[group].commands) {
            CommandItem(command, *commands_);
        }
    }
}

void ToolbarCommandsPage::ShowToolbar() {
    buttons_->clear();
    for (const std::uint32_t command : arrangement_.GetButtons(ChosenToolbar())) {
        CommandItem(command, *buttons_);
    }
}
