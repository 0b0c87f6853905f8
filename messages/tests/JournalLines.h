#pragma once
// The message journal of the test's home as lines without their time stamps, which are checked for their form.

#include "platform/journal/RollClientSetMessage.h"

#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace messagestest {

// "<source>\t<type>\t<priority>\t<count>\t<text>" per line, in the order written.
inline std::vector<std::string> JournalLines() {
    std::ifstream file(journal::RollClientJournalPath(), std::ios::binary);
    std::vector<std::string> lines;
    static const std::regex stamp(R"(\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d\.\d{3}\t)");
    for (std::string line; std::getline(file, line);) {
        std::smatch match;
        EXPECT_TRUE(std::regex_search(line, match, stamp) && match.position(0) == 0) << line;
        lines.push_back(line.substr(line.find('\t') + 1));
    }
    return lines;
}

// The journal line of a message function's text.
inline std::string Line(const std::string& text) {
    return "5\t5\t300\t1\t" + text;
}

} // namespace messagestest
