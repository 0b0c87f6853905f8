/*
 * Turns a typed module name into a file name, or returns the first refusal met. The name is
 * converted to the ANSI code page, measured, given or checked for its extension, tested for
 * characters and converted back to UTF-8. The table of kinds supplies the extension, and its row
 * order is the index callers pass in.
 */
#include "studio/shell/dialogs/NewModuleName.h"

#include "platform/win/AnsiCase.h"
#include "platform/win/CodePage.h"
#include "studio/shell/ShellTexts.h"

namespace studio {

namespace {

constexpr ModuleKind Kinds[] = {
    {"Программа ФБД", 398, ".dfb", FbdDocument, 2, "program-fbd"},
    {"Процедура ФБД", 399, ".dfb", FbdDocument, 4, "procedure-fbd"},
    {"Функция ФБД", 401, ".dfb", FbdDocument, 8, "function-fbd"},
    {"Алгоблок ФБД", 400, ".dfb", FbdDocument, 9, "algoblock-fbd"},
    {"Файл СТ", 397, ".lg", TextDocument, 2, "program-text"},
};
// Index of the ".lg" row in Kinds; it must follow that row if the table is reordered.
constexpr int TextProgramKind = 4;
constexpr std::size_t MaxNameLength = 79;

constexpr const char* ErrorCaption = "ОШИБКА";
constexpr const char* NoName = "Не задано имя файла";
constexpr const char* NameTooLong = "Длина имени файла не должна превышать 79 символов";
constexpr const char* WrongType = "Задан не верный тип файла";
constexpr const char* BadCharacters =
    "Имя файла содержит недопустимые символы.\nИмя файла должно содержать символы букв, цифр, знак "
    "подчёркивания.\nПервым символом имени не может быть цифра.";
constexpr const char* NoKind = "Не указан тип создаваемого модуля";

// The sets are Windows-1251 bytes: "\xB9" is the sign №.
constexpr std::string_view FirstCharacterSet = "\xB9+'`<>\t~!@#$%^&*()-=[]{};:\"|\\/?.,0123456789";
// Unlike the first set this one leaves out the dot and the digits, so "unit2.dfb" passes, and it
// adds the blank.
constexpr std::string_view LaterCharacterSet = "\xB9+'`<>\t~!@#$%^&*()-=[]{};:\"|\\/? ,";

// A leading blank passes, as it always did; every later character is tested, so that no separator, blank or
// other character a file name must not hold can follow a leading blank into the name.
bool HasValidCharacters(const std::string& ansiName) {
    if (ansiName.empty() || FirstCharacterSet.find(ansiName.front()) != std::string_view::npos) {
        return false;
    }
    return ansiName.find_first_of(LaterCharacterSet, 1) == std::string::npos;
}

NewModuleNameResult Refuse(const char* text, const char* caption, ui::MessageIcon icon, bool focusName = true) {
    return {{}, NameRefusal{text, caption, icon, focusName}};
}

} // namespace

std::span<const ModuleKind> ModuleKinds() {
    return Kinds;
}

const char* ModuleKindExtension(int kind) {
    // Indexes other than the text program's fall back to row 0, so a negative or too large index
    // never reads outside the table.
    return Kinds[kind == TextProgramKind ? TextProgramKind : 0].extension;
}

NewModuleNameResult CheckNewModuleName(std::string_view typedName, int kind, bool kindMarked) {
    if (typedName.empty()) {
        return Refuse(NoName, ErrorCaption, ui::MessageIcon::Error);
    }
    // Names are measured and tested in the code page the project's files are named in.
    std::string ansi = win::Utf8ToAnsi(typedName);
    // Measured before an extension is added: 79 characters typed without one give a file name of
    // 83.
    if (ansi.size() > MaxNameLength) {
        return Refuse(NameTooLong, ShellTexts::ApplicationTitle, ui::MessageIcon::Exclamation);
    }
    const std::string_view extension = ModuleKindExtension(kind);
    // The search skips the first character, so ".abc" counts as having no extension; it becomes
    // ".abc.dfb" and is then refused by the character test for its leading dot.
    const std::size_t dot = ansi.find('.', 1);
    if (dot != std::string::npos) {
        win::CharLowerAnsiInPlace(ansi);
        // The comparison starts at the first dot, so "a.b.dfb" yields ".b.dfb" and is refused.
        // Lower-casing comes first so that "Main.DFB" matches, and the result is then "main.dfb".
        if (std::string_view(ansi).substr(ansi.find('.')) != extension) {
            return Refuse(WrongType, ErrorCaption, ui::MessageIcon::Error);
        }
    } else {
        ansi += extension;
    }
    if (!HasValidCharacters(ansi)) {
        return Refuse(BadCharacters, ShellTexts::ApplicationTitle, ui::MessageIcon::Exclamation);
    }
    if (!kindMarked) {
        // The name has passed every test by now, so the focus is not sent back to its field.
        return Refuse(NoKind, ErrorCaption, ui::MessageIcon::Error, false);
    }
    return {win::AnsiToUtf8(ansi), std::nullopt};
}

void ShowRefusal(const NameRefusal& refusal) {
    ui::GetMessageService().Show(refusal.text, refusal.caption, refusal.icon);
}

} // namespace studio
