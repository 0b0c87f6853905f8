// The help names the IDE's menu commands as the menus show them, and each program by the command that starts it.

#include "studio/shell/CommandIds.h"
#include "studio/shell/FrameCommandTable.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

namespace {

namespace fs = std::filesystem;

// The page's text with every run of white space made one space, so that a name broken over two lines is found.
std::string Page(const std::string& name) {
    std::ifstream file(fs::path(HELP_SOURCE_DIR) / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::regex_replace(bytes.str(), std::regex(R"(\s+)"), " ");
}

std::string MenuPath(std::uint32_t id) {
    const studio::FrameCommand* command = studio::FindFrameCommand(id);
    return std::string("«") + command->menu + "» &gt; «" + studio::MenuText(*command) + "»";
}

TEST(HelpPagesTest, EveryMenuPathNamesACommandOfThatMenu) {
    const std::regex path("«([^«»]+)» &gt; «([^«»]+)»");
    for (const auto& entry : fs::directory_iterator(HELP_SOURCE_DIR)) {
        if (entry.path().extension() != ".html") {
            continue;
        }
        const std::string text = Page(entry.path().filename().string());
        for (std::sregex_iterator match(text.begin(), text.end(), path), end; match != end; ++match) {
            bool found = false;
            for (const studio::FrameCommand& command : studio::FrameCommandList()) {
                found = found || ((*match)[1] == command.menu && (*match)[2] == studio::MenuText(command));
            }
            EXPECT_TRUE(found) << entry.path().filename() << ": " << match->str();
        }
    }
}

// «Программирование...» loads a controller; the librarian has a command of its own.
TEST(HelpPagesTest, TheLibrarianIsStartedByItsOwnCommand) {
    const std::string librarian = MenuPath(studio::CommandId::EditLibraries);
    EXPECT_NE(Page("shelfdesk.html").find("командой " + librarian), std::string::npos);
    const std::string programs = Page("programs.html");
    const std::size_t row = programs.find("shelfdesk.html");
    ASSERT_NE(row, std::string::npos);
    EXPECT_EQ(programs.find("«", row), programs.find(librarian, row));

    const std::string ide = Page("ide.html");
    const std::string programming =
        "«" + studio::MenuText(*studio::FindFrameCommand(studio::CommandId::Programming)) + "»";
    const std::size_t at = ide.find(programming);
    ASSERT_NE(at, std::string::npos);
    const std::string said = ide.substr(at, ide.find("«", at + programming.size()) - at);
    EXPECT_EQ(said.find("библиотек"), std::string::npos) << said;
    EXPECT_NE(
        ide.find("«" + studio::MenuText(*studio::FindFrameCommand(studio::CommandId::EditLibraries)) + "» (ShelfDesk"),
        std::string::npos);
}

// Row by row: the menu, the command as the menu names it and its default keys.
// The page is written from the command registry when the help is copied into the build.
TEST(HelpPagesTest, TheKeyboardPageGivesEveryMenuKeyAndNoOther) {
    std::ifstream file(fs::path(HELP_FOLDER) / "keyboard.html", std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    const std::string page = bytes.str();
    const std::size_t table = page.find("<table id=\"menu-keys\">");
    ASSERT_NE(table, std::string::npos);
    const std::string rows = page.substr(table, page.find("</table>", table) - table);
    const std::regex row(R"(<tr><td>([^<]*)</td><td>([^<]*)</td><td>([^<]*)</td></tr>)");
    std::set<std::tuple<std::string, std::string, std::string>> documented;
    for (std::sregex_iterator it(rows.begin(), rows.end(), row), end; it != end; ++it) {
        documented.emplace((*it)[1], (*it)[2], (*it)[3]);
    }
    std::set<std::tuple<std::string, std::string, std::string>> menus;
    for (const studio::FrameCommand& command : studio::FrameCommandList()) {
        if (command.menu != nullptr && command.keys != nullptr) {
            menus.emplace(command.menu, studio::MenuText(command), command.keys);
        }
    }
    EXPECT_EQ(documented, menus);
    EXPECT_TRUE(documented.contains({"Файл", "Новый...", "Ctrl+N"}));
    EXPECT_TRUE(documented.contains({"Правка", "Выделить все", "Ctrl+A"}));
    EXPECT_TRUE(documented.contains({"Справка", "Вызов помощи по среде разработки", "F1"}));
}

} // namespace
