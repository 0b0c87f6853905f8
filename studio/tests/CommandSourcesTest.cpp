// Each command's text, keys and picture are written once, on its line of the command registry: the programs build
// their menus, bars, context menus and key tables from the lines, so a second copy in the sources is a fault that
// lets them drift apart. The sources of every program are read as they stand.

#include "curvesheet/CurveSheetCommands.h"
#include "platform/ui/CommandRegistry.h"
#include "shelfdesk/core/LibrarianCommandLines.h"
#include "stationbase/StationBaseCommands.h"
#include "studio/shell/FrameCommandTable.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path Root = SOURCE_DIR;

// The files that hold the lines, and those that number the commands.
const std::set<fs::path> Tables = {
    Root / "platform/ui/CommandRegistry.cpp",          Root / "studio/shell/FrameCommandTable.cpp",
    Root / "shelfdesk/core/LibrarianCommandLines.cpp", Root / "stationbase/StationBaseCommands.cpp",
    Root / "curvesheet/CurveSheetCommands.cpp",
};
const std::set<fs::path> IdHeaders = {
    Root / "platform/ui/StandardCommandIds.h",
    Root / "studio/shell/CommandIds.h",
    Root / "shelfdesk/core/LibrarianCommandLines.h",
    Root / "curvesheet/CurveSheetCommands.h",
};

std::vector<const ui::CommandRegistry*> Registries() {
    return {&ui::StandardCommandRegistry(), &studio::IdeCommands(), &shelfdesk::LibrarianCommandRegistry(),
            &stationbase::StationBaseCommands(), &curvesheet::CurveSheetCommands()};
}

struct Literal {
    fs::path file;
    int line;
    std::string text;
    std::string code; // the line without its comment
};

// The string literals of the programs' sources outside their tests, with the lines that hold them.
struct Sources {
    std::vector<Literal> literals;
    std::map<fs::path, std::string> text;
};

const Sources& ReadSources() {
    static const Sources sources = [] {
        Sources read;
        const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
        for (const char* folder : {"studio", "platform", "shelfdesk", "stationbase", "curvesheet"}) {
            for (const auto& entry : fs::recursive_directory_iterator(Root / folder)) {
                const fs::path& path = entry.path();
                const std::string relative = fs::relative(path, Root).generic_string();
                if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h") ||
                    relative.find("/tests/") != std::string::npos || relative.find("/fuzz/") != std::string::npos) {
                    continue;
                }
                std::ifstream file(path, std::ios::binary);
                std::ostringstream whole;
                whole << file.rdbuf();
                read.text[path] = whole.str();
                std::istringstream lines(whole.str());
                std::string line;
                for (int number = 1; std::getline(lines, line); ++number) {
                    const std::string code = line.substr(0, line.find("//"));
                    for (auto it = std::sregex_iterator(code.begin(), code.end(), literal);
                         it != std::sregex_iterator(); ++it) {
                        read.literals.push_back({path, number, (*it)[1], code});
                    }
                }
            }
        }
        return read;
    }();
    return sources;
}

// What the windows show of the commands: texts and pictures.
std::set<std::string> ShownFacts() {
    std::set<std::string> facts;
    for (const ui::CommandRegistry* registry : Registries()) {
        for (const ui::Command& command : registry->All()) {
            for (const char* fact : {command.text, command.buttonText, command.contextText, command.picture}) {
                if (fact != nullptr) {
                    facts.insert(fact);
                }
            }
        }
    }
    return facts;
}

std::string Where(const Literal& literal) {
    return fs::relative(literal.file, Root).generic_string() + ":" + std::to_string(literal.line) + ": " + literal.code;
}

TEST(CommandSourcesTest, TheSourcesAreRead) {
    EXPECT_GT(ReadSources().text.size(), 1000u);
    for (const fs::path& table : Tables) {
        EXPECT_TRUE(ReadSources().text.contains(table)) << table;
    }
}

// A key string stands once in all the sources: on the line that gives it, or on the standard line the program's
// line takes it from.
TEST(CommandSourcesTest, EachKeyStandsOnce) {
    std::set<std::string> keys;
    for (const ui::CommandRegistry* registry : Registries()) {
        for (const ui::Command& command : registry->All()) {
            if (command.keys != nullptr) {
                keys.insert(command.keys);
            }
        }
    }
    ASSERT_GT(keys.size(), 20u);
    for (const std::string& key : keys) {
        std::vector<std::string> places;
        for (const Literal& literal : ReadSources().literals) {
            if (literal.text == key) {
                places.push_back(Where(literal));
            }
        }
        EXPECT_EQ(places.size(), 1u) << key << "\n" << ::testing::PrintToString(places);
    }
}

// No menu, bar, context menu or action is given a command's text or picture of its own: a source that builds
// them holds none, and no line that names a command beside a string gives it one.
TEST(CommandSourcesTest, NoSourceBesideTheTablesRepeatsACommandsTextOrPicture) {
    const std::set<std::string> facts = ShownFacts();
    ASSERT_GT(facts.size(), 150u);
    const std::regex builds(R"(addAction\(|QAction\(|setShortcut|\bQMenu\b)");
    const std::regex namesCommand(R"(\b(CommandId|StandardCommandId|Command)::\w+)");
    for (const Literal& literal : ReadSources().literals) {
        if (Tables.contains(literal.file) || !facts.contains(literal.text)) {
            continue;
        }
        EXPECT_FALSE(std::regex_search(ReadSources().text.at(literal.file), builds)) << Where(literal);
        EXPECT_FALSE(std::regex_search(literal.code, namesCommand)) << Where(literal);
    }
}

// A command is named by its id's name: its number stands only where the ids are numbered. The boxes' numbers
// below 32768 are also those of dialog controls, which are no commands.
TEST(CommandSourcesTest, NoSourceNamesACommandByItsNumber) {
    std::set<std::string> numbers;
    for (const ui::CommandRegistry* registry : Registries()) {
        for (const ui::Command& command : registry->All()) {
            if (command.id >= 32768) {
                numbers.insert(std::to_string(command.id));
            }
        }
    }
    const std::regex literal(R"re("(?:[^"\\\n]|\\.)*")re");
    const std::regex number(R"((?:^|[^\w.])(\d{5})(?![\w.]))");
    for (const auto& [path, text] : ReadSources().text) {
        if (Tables.contains(path) || IdHeaders.contains(path)) {
            continue;
        }
        std::istringstream lines(text);
        std::string line;
        for (int count = 1; std::getline(lines, line); ++count) {
            const std::string code = std::regex_replace(line.substr(0, line.find("//")), literal, "\"\"");
            for (auto it = std::sregex_iterator(code.begin(), code.end(), number); it != std::sregex_iterator(); ++it) {
                EXPECT_FALSE(numbers.contains((*it)[1]))
                    << fs::relative(path, Root).generic_string() << ":" << count << ": " << line;
            }
        }
    }
}

} // namespace
