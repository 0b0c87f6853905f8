#pragma once
// What the library dialog edits, with its checks. A library's stored password is never shown: the password
// fields start empty, and empty fields on a library that already has a password keep it.

#include "shelfdesk/core/DialogError.h"

#include <array>
#include <optional>
#include <string>

namespace shelfdesk {

struct LibraryDlgModel {
    bool isNew = false;
    bool editable = false;
    std::string name;
    std::string file;
    std::string description;
    bool protect = false;
    bool hasStoredPassword = false;
    std::string password;
    std::string confirmation;
    bool systemLibrary = false;
    // Windows, Linux, QNX, the debugger.
    std::array<std::string, 4> modules;

    std::string Caption() const { return isNew ? "Новая библиотека" : "Свойства библиотеки"; }
    // The checks of OK in their order; may create the file's folder after asking.
    std::optional<DialogError> Check(const std::string& caption) const;
    // Whether OK changes the password.
    bool HasNewPassword() const { return protect && !password.empty(); }
};

} // namespace shelfdesk
