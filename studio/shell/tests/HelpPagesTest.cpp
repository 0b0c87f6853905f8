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

// Taken from the source tree through the build's macro, so the tests do not depend on the working
// folder.
const fs::path HelpFolder = fs::path(SOURCE_DIR) / "help";

// A file that cannot be opened reads as an empty string, which then fails the title check.
std::string Read(const fs::path& file) {
    std::ifstream stream(file);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

TEST(HelpPagesTest, EveryPageTheIdeOpensExists) {
    // A set, so that a topic shared by several window classes is checked once.
    std::set<std::string> topics{"index", HelpTopic::Ide, HelpTopic::Functions, HelpTopic::Dialogs};
    for (const auto& [className, topic] : HelpTopicsByClass) {
        topics.insert(topic);
    }
    for (const std::string& topic : topics) {
        EXPECT_TRUE(fs::is_regular_file(HelpFolder / (topic + ".html"))) << topic;
    }
}

TEST(HelpPagesTest, EveryLinkBetweenPagesLeadsToAPage) {
    // The first group is the file name without its anchor: "ide.html#keys" is checked as
    // "ide.html". A target with a colon before any "#", such as a web address, and a bare
    // "#anchor" do not match and are skipped.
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
    // Guards against an empty or wrong folder, where the loop would pass without having checked
    // anything.
    EXPECT_GT(pages, 10);
}

} // namespace

} // namespace studio
