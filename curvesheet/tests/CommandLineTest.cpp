/*
 * Checks how the trend file path is picked from the command words. The flag may start with a dash
 * or a slash, in either letter case, its last use wins, and without a value the default path
 * stands.
 */
#include "curvesheet/CXMLCommandLineInfo.h"

#include <gtest/gtest.h>

namespace curvesheet {
namespace {

struct CommandLineCase {
    std::vector<std::string> words;
    const char* path;
};

TEST(CommandLineTest, FindsTheTrendFile) {
    const CommandLineCase cases[] = {
        {{"-xml_path", "x.xml"}, "x.xml"},
        {{"/XML_PATH", "x.xml"}, "x.xml"},
        {{}, "./trendcfg.xml"},
        {{"-xml_path"}, "./trendcfg.xml"},
        {{"word", "-Xml_Path", "p.xml", "second"}, "p.xml"},
        {{"-xml_path", "a.xml", "-xml_path", "b.xml"}, "b.xml"},
        {{"-other", "x.xml"}, "./trendcfg.xml"},
        // The IDE passes a full path, which begins like a flag.
        {{"-xml_path", "/home/user/project/db/trendcfg.xml"}, "/home/user/project/db/trendcfg.xml"},
    };
    // A new parser per case keeps a path found earlier from leaking into the next.
    for (const CommandLineCase& c : cases) {
        CXMLCommandLineInfo info;
        info.Parse(c.words);
        EXPECT_EQ(info.XmlPathOrDefault(), c.path) << testing::PrintToString(c.words);
    }
}

} // namespace
} // namespace curvesheet
