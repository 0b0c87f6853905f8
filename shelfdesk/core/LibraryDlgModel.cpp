/*
 * Validates what was entered in the library dialog and returns the first problem found, or nothing
 * when the input can be accepted. The order matters, since the folder question is asked, and the
 * folder created, before the password is looked at.
 */
#include "shelfdesk/core/LibraryDlgModel.h"

#include "platform/ui/MessageService.h"
#include "shelfdesk/core/TextFormat.h"

#include <filesystem>
#include <system_error>

namespace shelfdesk {

std::optional<DialogError> LibraryDlgModel::Check(const std::string& caption) const {
    if (name.empty()) {
        return DialogError{"Не задано название библиотеки", 1000};
    }
    if (file.empty()) {
        return DialogError{"Не задано название файла библиотеки", 1002};
    }
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    std::error_code error;
    // With an error code exists does not throw but returns false, so a folder that cannot be
    // examined also leads to the question.
    if (!folder.empty() && !std::filesystem::exists(folder, error)) {
        const ui::MessageAnswer answer =
            ui::GetMessageService().Show(FormatText("Папка \"%s\" не существует. Создать?", folder.string()), caption,
                                         ui::MessageIcon::Question, ui::MessageButtons::YesNo);
        if (answer != ui::MessageAnswer::Yes) {
            return DialogError{"Задан не существующий путь к файлу.", 1002};
        }
        if (!std::filesystem::create_directories(folder, error) || error) {
            return DialogError{"Невозможно создать папку.", 1002};
        }
    }
    // Both fields must be empty to keep the stored password: with only the confirmation typed,
    // this is false and the missing password is reported.
    const bool keepsPassword = hasStoredPassword && password.empty() && confirmation.empty();
    if (protect && password.empty() && !keepsPassword) {
        return DialogError{"Не задан пароль", 1014};
    }
    if (protect && password != confirmation) {
        return DialogError{"Пароль и подтверждение пароля не совпадают", 1014};
    }
    return std::nullopt;
}

} // namespace shelfdesk
