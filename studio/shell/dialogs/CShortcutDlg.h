#pragma once
// "Настройка клавиатуры": the commands by category, the combinations of the chosen command, and a field to
// press a new one in. The dialog works on its own copy of the table; the caller takes it over after "OK" when
// the modified flag is set.

#include "studio/shell/dialogs/ShortcutTable.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace ui {
class CMyHotKeyCtrl;
}

namespace studio {

class CShortcutDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* EnterHotKey = "Введите 'горячую' клавишу";
    static constexpr const char* ChooseCommand = "Выберите команду.";
    static constexpr const char* AssignCaption = "Назначить";
    static constexpr const char* RemoveQuestion = "Удалить данное сочетание клавиш?";
    static constexpr const char* ResetQuestion =
        "Отменить сочетания клавиш? \nПри этом будут удалены все сочетания клавиш, \nназначенные оператором.";

    CShortcutDlg(std::vector<CommandListEntry> commands, ShortcutTable table, ShortcutTable defaults,
                 QWidget* parent = nullptr);

    const ShortcutTable& GetTable() const { return table_; }
    bool IsModified() const { return modified_; }

    QListWidget* GetCategoryList() const { return categories_; }
    QListWidget* GetCommandList() const { return commandList_; }
    QListWidget* GetKeyList() const { return keys_; }
    QLabel* GetDescription() const { return description_; }
    ui::CMyHotKeyCtrl* GetHotKeyField() const { return hotKey_; }
    QPushButton* GetAssignButton() const { return assign_; }
    QPushButton* GetRemoveButton() const { return remove_; }
    QPushButton* GetResetButton() const { return reset_; }

    // The text of a combination as menus show it.
    static QString KeyText(int modifiers, int key);

private:
    void ShowCommands();
    void ShowKeys();
    std::optional<std::uint32_t> SelectedCommand() const;
    std::string FullName(std::uint32_t command) const;
    void OnAssign();
    void OnRemove();
    void OnReset();

    std::vector<CommandListEntry> commands_;
    ShortcutTable table_;
    ShortcutTable defaults_;
    bool modified_ = false;
    QListWidget* categories_;
    QListWidget* commandList_;
    QListWidget* keys_;
    QLabel* description_;
    ui::CMyHotKeyCtrl* hotKey_;
    QPushButton* assign_;
    QPushButton* remove_;
    QPushButton* reset_;
};

} // namespace studio
