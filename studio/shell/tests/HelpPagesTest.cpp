// The help as shipped: every page a window opens exists, every link between pages leads somewhere, and the keys the
// keyboard page gives are the menus' own.

#include "studio/shell/FrameCommandTable.h"
#include "studio/shell/HelpTopicTable.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

namespace studio {

namespace {

namespace fs = std::filesystem;

const fs::path HelpFolder = fs::path(SOURCE_DIR) / "help";

std::string Read(const fs::path& file) {
    std::ifstream stream(file);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

TEST(HelpPagesTest, EveryPageTheIdeOpensExists) {
    std::set<std::string> topics{"index", HelpTopic::Ide, HelpTopic::Functions, HelpTopic::Dialogs};
    for (const auto& [className, topic] : HelpTopicsByClass) {
        topics.insert(topic);
    }
    for (const std::string& topic : topics) {
        EXPECT_TRUE(fs::is_regular_file(HelpFolder / (topic + ".html"))) << topic;
    }
}

TEST(HelpPagesTest, EveryLinkBetweenPagesLeadsToAPage) {
    const std::regex link(R"((?:href|src)="([^"#:]+)(?:#[^"]*)?")");
    int pages = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(HelpFolder)) {
        if (entry.path().extension() != ".html") {
            continue;
        }
        ++pages;
        const std::string text = Read(entry.path());
        EXPECT_NE(text.find("<title>"), std::string::npos) << entry.path();
        for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it) {
            EXPECT_TRUE(fs::is_regular_file(HelpFolder / (*it)[1].str()))
                << entry.path().filename() << " links to " << (*it)[1];
        }
    }
    EXPECT_GT(pages, 10);
}

// Row by row: the menu, the command as the menu names it and its default keys.
TEST(HelpPagesTest, TheKeyboardPageGivesEveryMenuKeyAndNoOther) {
    const std::string page = Read(HelpFolder / "keyboard.html");
    const std::size_t table = page.find("<table id=\"menu-keys\">");
    ASSERT_NE(table, std::string::npos);
    const std::string rows = page.substr(table, page.find("</table>", table) - table);
    const std::regex row(R"(<tr><td>([^<]*)</td><td>([^<]*)</td><td>([^<]*)</td></tr>)");
    std::set<std::tuple<std::string, std::string, std::string>> documented;
    for (std::sregex_iterator it(rows.begin(), rows.end(), row), end; it != end; ++it) {
        documented.emplace((*it)[1], (*it)[2], (*it)[3]);
    }
    std::set<std::tuple<std::string, std::string, std::string>> menus;
    for (const FrameCommand& command : FrameCommandList()) {
        if (command.menu != nullptr && command.keys != nullptr) {
            menus.emplace(command.menu, MenuText(command), command.keys);
        }
    }
    EXPECT_FALSE(menus.empty());
    EXPECT_EQ(documented, menus);
}

} // namespace

} // namespace studio
