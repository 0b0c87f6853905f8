/*
 * Completes a program's command lines from the standard ones once, in the constructor, and then
 * answers lookups by id from the finished copy. Completion turns empty texts into null, so the
 * getters need only a null test to choose a fallback. The fallbacks chain: Tip goes to ButtonText,
 * which goes to MenuText. The lines hold bare character pointers, so the texts behind them must
 * outlive the registry.
 */
#include "platform/ui/CommandRegistry.h"

#include "platform/ui/StandardCommandIds.h"

#include <algorithm>

namespace ui {

namespace {

using namespace StandardCommandId;

// Facts left out stay null: FileSaveAs brings no default key and FileSaveAll no theme picture,
// unless the program's own line gives them.
constexpr Command Standard[] = {
    {.id = FileNew, .text = "Создать...", .keys = "Ctrl+N", .picture = "file-new", .theme = "document-new"},
    {.id = FileOpen, .text = "Открыть...", .keys = "Ctrl+O", .picture = "file-open", .theme = "document-open"},
    {.id = FileSave, .text = "Сохранить", .keys = "Ctrl+S", .picture = "file-save", .theme = "document-save"},
    {.id = FileSaveAs, .text = "Сохранить как...", .picture = "file-save-as", .theme = "document-save-as"},
    {.id = FileSaveAll, .text = "Сохранить все", .picture = "file-save-all"},
    {.id = FileClose, .text = "Закрыть", .picture = "file-close"},
    {.id = AppExit, .text = "Выход"},
    {.id = EditCut, .text = "Вырезать", .keys = "Ctrl+X; Shift+Del", .picture = "cut", .theme = "edit-cut"},
    {.id = EditCopy, .text = "Копировать", .keys = "Ctrl+C; Ctrl+Ins", .picture = "copy", .theme = "edit-copy"},
    {.id = EditPaste, .text = "Вставить", .keys = "Ctrl+V; Shift+Ins", .picture = "paste", .theme = "edit-paste"},
    {.id = EditDeleteSelection, .text = "Удалить", .keys = "Del", .picture = "delete"},
    {.id = ViewToolbar, .text = "Панель инструментов"},
    {.id = ViewStatusBar, .text = "Строка состояния"},
    {.id = Help, .text = "Помощь", .keys = "F1", .picture = "help-ide", .tip = "Справка по программе"},
    {.id = AppAbout,
     .text = "О программе...",
     .buttonText = "О программе",
     .picture = "about",
     .tip = "Версия программы"},
};

const Command* FindIn(std::span<const Command> lines, std::uint32_t id) {
    // A linear search in which the first line wins if an id occurs twice. The result points into
    // the given lines and is valid only as long as they are.
    const auto found = std::ranges::find(lines, id, &Command::id);
    return found == lines.end() ? nullptr : &*found;
}

// The program's fact, else the standard one; an empty fact is none.
const char* Completed(const char* own, const char* standard) {
    const char* fact = own != nullptr ? own : standard;
    return fact != nullptr && *fact != '\0' ? fact : nullptr;
}

// Keeps a null pointer from the std::string constructor, which must not be given one.
std::string Text(const char* text) {
    return text != nullptr ? text : "";
}

} // namespace

std::span<const Command> StandardCommands() {
    return Standard;
}

CommandRegistry::CommandRegistry(std::span<const Command> lines, std::span<const Command> standard) {
    lines_.reserve(lines.size());
    for (const Command& line : lines) {
        // With `like` set, the line's own id is not tried as a second choice; if `like` names no
        // standard line, the command has only its own facts.
        const Command* base = FindIn(standard, line.like != 0 ? line.like : line.id);
        const Command none{};
        const Command& from = base != nullptr ? *base : none;
        Command command = line;
        // Only these text facts are inherited; id, rule, windowKeys and like stay as the program's
        // line has them. A line with id FileSave, null text and keys "" ends up with the text
        // "Сохранить" and null keys, so it has no shortcut.
        for (const auto field : {&Command::text, &Command::keys, &Command::buttonText, &Command::contextText,
                                 &Command::menu, &Command::picture, &Command::theme, &Command::prompt, &Command::tip}) {
            command.*field = Completed(line.*field, from.*field);
        }
        lines_.push_back(command);
    }
}

const Command* CommandRegistry::Find(std::uint32_t id) const {
    return FindIn(lines_, id);
}

std::string CommandRegistry::MenuText(std::uint32_t id) const {
    const Command* command = Find(id);
    std::string text = Text(command != nullptr ? command->text : nullptr);
    std::erase(text, '&');
    return text;
}

std::string CommandRegistry::MenuLabel(std::uint32_t id) const {
    const Command* command = Find(id);
    if (command == nullptr) {
        return {};
    }
    std::string label = Text(command->text);
    if (command->windowKeys && command->keys != nullptr) {
        // front() has an element here, because completed keys are either null or non-empty, and
        // Keys returns at least one part for a non-empty text.
        label += '\t' + Keys(id).front();
    }
    return label;
}

std::string CommandRegistry::ButtonText(std::uint32_t id) const {
    const Command* command = Find(id);
    return command != nullptr && command->buttonText != nullptr ? command->buttonText : MenuText(id);
}

std::string CommandRegistry::ContextText(std::uint32_t id) const {
    const Command* command = Find(id);
    if (command == nullptr) {
        return {};
    }
    if (command->contextText != nullptr) {
        return command->contextText;
    }
    // A command without a menu text goes on to its button text, and to an empty string when that
    // is missing too.
    return command->text != nullptr ? command->text : ButtonText(id);
}

std::string CommandRegistry::Tip(std::uint32_t id) const {
    const Command* command = Find(id);
    return command != nullptr && command->tip != nullptr ? command->tip : ButtonText(id);
}

std::string CommandRegistry::Prompt(std::uint32_t id) const {
    const Command* command = Find(id);
    return Text(command != nullptr ? command->prompt : nullptr);
}

std::vector<std::string> CommandRegistry::Keys(std::uint32_t id) const {
    const Command* command = Find(id);
    std::vector<std::string> keys;
    if (command == nullptr || command->keys == nullptr) {
        return keys;
    }
    const std::string_view all = command->keys;
    // For "Ctrl+X; Shift+Del", 17 characters long, the first pass cuts 0 to 6 and goes on at 8.
    // The second finds no separator, so min sets end to 17, and start becomes 19, which ends the
    // loop.
    for (std::size_t start = 0; start <= all.size();) {
        const std::size_t end = std::min(all.find("; ", start), all.size());
        keys.emplace_back(all.substr(start, end - start));
        start = end + 2;
    }
    return keys;
}

const CommandRegistry& StandardCommandRegistry() {
    // Built on the first call and kept until the program ends. The second list is empty because
    // the standard lines have nothing to be completed from.
    static const CommandRegistry registry(StandardCommands(), {});
    return registry;
}

} // namespace ui
