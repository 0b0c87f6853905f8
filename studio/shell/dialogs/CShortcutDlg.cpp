/*
 * Edits a private copy of the shortcut table through three lists that feed one another. A change
 * of category refills the commands through ShowCommands, and a change of command refills its
 * combinations and description through ShowKeys. Assign, remove and reset each change table_, set
 * modified_ and call ShowKeys again. List items carry command ids or table indexes in
 * Qt::UserRole, since the lists are sorted and a row number says nothing about the data behind it.
 */
#include "studio/shell/dialogs/CShortcutDlg.h"

#include "platform/ui/MessageService.h"
#include "platform/ui/widgets/CMyHotKeyCtrl.h"
#include "platform/ui/widgets/DialogButtons.h"
#include "studio/shell/ShellTexts.h"
#include "studio/shell/dialogs/ShortcutKeys.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace studio {

namespace {

QListWidget* List(const char* controlId, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromUtf8(controlId));
    return list;
}

QPushButton* Button(const char* text, const char* controlId, QWidget* parent) {
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setObjectName(QString::fromUtf8(controlId));
    // Push buttons inside a QDialog are auto-default, so without this Enter could press one of
    // them in place of the dialog's default button.
    button->setAutoDefault(false);
    return button;
}

ui::MessageAnswer Ask(const std::string& text, const std::string& caption, ui::MessageButtons buttons) {
    return ui::GetMessageService().Show(text, caption, ui::MessageIcon::Question, buttons);
}

} // namespace

CShortcutDlg::CShortcutDlg(std::vector<CommandListEntry> commands, ShortcutTable table, ShortcutTable defaults,
                           QWidget* parent)
    : QDialog(parent), commands_(std::move(commands)), table_(std::move(table)), defaults_(std::move(defaults)),
      categories_(List("253", this)), commandList_(List("254", this)), keys_(List("256", this)),
      description_(new QLabel(this)), hotKey_(new ui::CMyHotKeyCtrl(this)), assign_(Button("Назначить", "258", this)),
      remove_(Button("Удалить", "259", this)), reset_(Button("Сброс", "257", this)) {
    setWindowTitle(QStringLiteral("Настройка клавиатуры"));
    commandList_->setSortingEnabled(true);
    keys_->setSortingEnabled(true);
    description_->setObjectName(QStringLiteral("255"));
    description_->setWordWrap(true);
    hotKey_->setObjectName(QStringLiteral("1152"));
    hotKey_->setFont(font());

    auto* descriptionGroup = new QGroupBox(QStringLiteral("Описание"), this);
    auto* descriptionLayout = new QVBoxLayout(descriptionGroup);
    descriptionLayout->addWidget(description_);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {assign_, remove_, reset_}) {
        buttons->addWidget(button);
    }
    buttons->addStretch();

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Категории:"), this), 0, 0);
    layout->addWidget(categories_, 1, 0);
    layout->addWidget(new QLabel(QStringLiteral("Команды:"), this), 0, 1);
    layout->addWidget(commandList_, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Текущие сочетания клавиш:"), this), 2, 0);
    layout->addWidget(keys_, 3, 0);
    layout->addWidget(new QLabel(QStringLiteral("Новое сочетание клавиш:"), this), 2, 1);
    layout->addWidget(hotKey_, 3, 1, Qt::AlignTop);
    // Starts beside the category list and spans three rows, so the buttons run down to the
    // combination list in row 3.
    layout->addLayout(buttons, 1, 2, 3, 1);
    layout->addWidget(descriptionGroup, 4, 0, 1, 2);
    layout->addWidget(ui::MakeOkCancelButtons(*this), 5, 0, 1, 3);

    // The connections are made before the lists are filled, because selecting the first category
    // at the end of the constructor is what fills the other two lists.
    connect(categories_, &QListWidget::currentRowChanged, this, &CShortcutDlg::ShowCommands);
    connect(commandList_, &QListWidget::currentRowChanged, this, &CShortcutDlg::ShowKeys);
    connect(assign_, &QPushButton::clicked, this, &CShortcutDlg::OnAssign);
    connect(remove_, &QPushButton::clicked, this, &CShortcutDlg::OnRemove);
    connect(reset_, &QPushButton::clicked, this, &CShortcutDlg::OnReset);

    for (const std::string& category : CommandCategories(commands_)) {
        categories_->addItem(QString::fromStdString(category));
    }
    // Triggers ShowCommands, which goes on to ShowKeys. With no categories there is no row to
    // select, so no signal comes and the lists stay empty.
    categories_->setCurrentRow(0);
}

QString CShortcutDlg::KeyText(int modifiers, int key) {
    // The command id is 0 because only the modifiers and the key matter for the text.
    return ShortcutSequence(Shortcut{modifiers, key, 0}).toString(QKeySequence::NativeText);
}

void CShortcutDlg::ShowCommands() {
    commandList_->clear();
    const QListWidgetItem* category = categories_->currentItem();
    if (category != nullptr) {
        for (const auto& [name, id] : CommandsInCategory(commands_, category->text().toStdString())) {
            auto* item = new QListWidgetItem(QString::fromStdString(name), commandList_);
            item->setData(Qt::UserRole, id);
        }
    }
    commandList_->setCurrentRow(0);
    // Called directly because a category without commands makes no row current and sends no
    // signal; the combinations of the previous command would otherwise stay on view.
    ShowKeys();
}

// Yields the id stored in the current item, or nothing when the command list has no current row;
// callers must handle that case.
std::optional<std::uint32_t> CShortcutDlg::SelectedCommand() const {
    const QListWidgetItem* item = commandList_->currentItem();
    if (item == nullptr) {
        return std::nullopt;
    }
    return item->data(Qt::UserRole).toUInt();
}

// An id that is not among the commands is given as its number, so 1234 becomes "1234" and the
// reassign question still has something to name.
std::string CShortcutDlg::FullName(std::uint32_t command) const {
    const auto found = std::find_if(commands_.begin(), commands_.end(),
                                    [command](const CommandListEntry& c) { return c.id == command; });
    return found == commands_.end() ? std::to_string(command) : found->name;
}

void CShortcutDlg::ShowKeys() {
    // Both are cleared before the selection is looked at, so having no command leaves them blank
    // rather than stale.
    keys_->clear();
    description_->clear();
    const std::optional<std::uint32_t> command = SelectedCommand();
    if (!command) {
        return;
    }
    const auto found = std::find_if(commands_.begin(), commands_.end(),
                                    [&](const CommandListEntry& c) { return c.id == *command; });
    if (found != commands_.end()) {
        description_->setText(QString::fromStdString(found->description));
    }
    for (int index : table_.IndexesOf(*command)) {
        const Shortcut& entry = table_.Entries()[index];
        auto* item = new QListWidgetItem(KeyText(entry.modifiers, entry.key), keys_);
        // The item keeps the entry's index in table_, which OnRemove uses. Such an index holds
        // only until the table changes, so whatever changes the table must call ShowKeys
        // afterwards.
        item->setData(Qt::UserRole, index);
    }
    keys_->setCurrentRow(0);
}

void CShortcutDlg::OnAssign() {
    const QKeyCombination combination = hotKey_->GetHotKey();
    // Key 0 means that the field holds no key to assign. This is checked before the command, so if
    // both are lacking the user is asked for the key first.
    if (combination.key() == Qt::Key(0)) {
        ui::GetMessageService().Show(EnterHotKey, ShellTexts::ApplicationTitle, ui::MessageIcon::None);
        return;
    }
    const std::optional<std::uint32_t> command = SelectedCommand();
    if (!command) {
        ui::GetMessageService().Show(ChooseCommand, ShellTexts::ApplicationTitle, ui::MessageIcon::Exclamation);
        commandList_->setFocus();
        return;
    }
    const Shortcut pressed = *ShortcutOf(QKeySequence(combination), *command);
    // The search covers the whole table and not just the chosen command. The question names the
    // present holder, and any answer other than "Yes" leaves both the table and modified_ alone.
    if (const std::optional<int> held = table_.Find(pressed.modifiers, pressed.key)) {
        const std::string question = "Данное сочетание клавиш уже установлено для команды (" +
                                     FullName(table_.Entries()[*held].command) + ")\nПереназначить клавиши?";
        if (Ask(question, AssignCaption, ui::MessageButtons::YesNo) != ui::MessageAnswer::Yes) {
            return;
        }
    }
    table_.Assign(pressed.modifiers, pressed.key, *command);
    modified_ = true;
    ShowKeys();
}

void CShortcutDlg::OnRemove() {
    const QListWidgetItem* line = keys_->currentItem();
    if (line == nullptr) {
        ui::GetMessageService().Show(ChooseCommand, ShellTexts::ApplicationTitle, ui::MessageIcon::Exclamation);
        return;
    }
    if (Ask(RemoveQuestion, ShellTexts::ApplicationTitle, ui::MessageButtons::YesNo) != ui::MessageAnswer::Yes) {
        return;
    }
    // The index is read from the line before ShowKeys clears the list, which deletes the line.
    table_.Remove(line->data(Qt::UserRole).toInt());
    modified_ = true;
    ShowKeys();
}

void CShortcutDlg::OnReset() {
    if (Ask(ResetQuestion, ShellTexts::ApplicationTitle, ui::MessageButtons::OkCancel) != ui::MessageAnswer::Ok) {
        return;
    }
    // Replaces the combinations of all commands, not only those of the selected one. defaults_ is
    // copied rather than moved, so a reset can be repeated.
    table_ = defaults_;
    modified_ = true;
    ShowKeys();
}

} // namespace studio
