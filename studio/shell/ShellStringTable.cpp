/*
 * Builds the table of the shell's texts by numeric id on the first request and hands the same
 * table to later callers.
 */
#include "studio/shell/ShellStringTable.h"

#include "studio/shell/ShellTexts.h"

namespace studio {

const ui::StringTable& GetShellStringTable() {
    static const ui::StringTable table = [] {
        ui::StringTable texts;
        texts.Add(ShellStrings::ApplicationTitle, ShellTexts::ApplicationTitle);
        // The message caption has its own id but shares the application title's text, so changing
        // that constant changes both.
        texts.Add(ShellStrings::MessageCaption, ShellTexts::ApplicationTitle);
        texts.Add(ShellStrings::MainToolbar, "Главная");
        texts.Add(ShellStrings::ElementsToolbar, "Панель элементов");
        texts.Add(ShellStrings::DebugToolbar, "Панель отладки");
        texts.Add(ShellStrings::TranslationToolbar, "Панель трансляции");
        texts.Add(ShellStrings::Milliseconds, ShellTexts::Milliseconds);
        texts.Add(ShellStrings::LinePosition, "Стр %d, Кол %d");
        texts.Add(ShellStrings::AllowDocking, "Allow Docking");
        texts.Add(ShellStrings::Hide, "Hide");
        return texts;
    }();
    return table;
}

} // namespace studio
