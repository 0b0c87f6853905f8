// Each command's texts and keys are declared once, in the command table: no other source of the IDE names a
// command beside a text of its own for it, so that menus, toolbars, context menus and the keyboard dialog
// cannot drift apart.

#include "studio/shell/FrameCommandTable.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace studio {

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The command ids by their names, as CommandIds.h declares them.
std::map<std::string, std::uint32_t> CommandNumbers() {
    const std::string header = ReadFile(fs::path(SOURCE_DIR) / "studio/shell/CommandIds.h");
    const std::regex declaration(R"(std::uint32_t (\w+) = (\w+);)");
    std::map<std::string, std::uint32_t> numbers;
    for (auto it = std::sregex_iterator(header.begin(), header.end(), declaration); it != std::sregex_iterator();
         ++it) {
        numbers[(*it)[1]] = static_cast<std::uint32_t>(std::stoul((*it)[2], nullptr, 0));
    }
    return numbers;
}

bool IsDeclaredText(const FrameCommand& command, const std::string& text) {
    return (command.text != nullptr && text == command.text) || text == MenuText(command) ||
           text == ButtonText(command) || (command.keys != nullptr && text == command.keys);
}

TEST(CommandTexts, EachCommandDeclaredOnce) {
    std::set<std::uint32_t> ids;
    for (const FrameCommand& command : AllCommands()) {
        SCOPED_TRACE(command.id);
        EXPECT_TRUE(ids.insert(command.id).second);
        EXPECT_TRUE(command.text != nullptr || command.contextText != nullptr);
        // A button text is held only where it differs from the menu's.
        if (command.text != nullptr && command.buttonText != nullptr) {
            EXPECT_NE(MenuText(command), command.buttonText);
        }
    }
}

TEST(CommandTexts, NoSourceRepeatsACommandsText) {
    const std::map<std::string, std::uint32_t> numbers = CommandNumbers();
    ASSERT_GT(numbers.size(), 100u);
    // A command named on a line together with a text, as a menu, toolbar or key list would declare it.
    const std::regex named(R"re(CommandId::(\w+)[^"\n]*"([^"\n]*)")re");
    const fs::path table = fs::path(SOURCE_DIR) / "studio/shell/FrameCommandTable.cpp";
    int scanned = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(SOURCE_DIR) / "studio")) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h") ||
            path.parent_path().filename() == "tests" || path == table) {
            continue;
        }
        ++scanned;
        const std::string source = ReadFile(path);
        for (auto it = std::sregex_iterator(source.begin(), source.end(), named); it != std::sregex_iterator(); ++it) {
            const auto number = numbers.find((*it)[1]);
            const FrameCommand* command = number != numbers.end() ? FindCommand(number->second) : nullptr;
            EXPECT_FALSE(command != nullptr && IsDeclaredText(*command, (*it)[2])) << path << ": " << (*it)[0];
        }
    }
    EXPECT_GT(scanned, 100);
}

} // namespace

} // namespace studio
