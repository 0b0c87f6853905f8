/*
 * Checks the journal call against the real file: the exact line it writes, the cut of an
 * unterminated text, and the 0 for failures. Each test makes a TemporaryHome before its first
 * call, then compares return values or reads the journal back whole.
 */
#include "platform/journal/RollClientSetMessage.h"

#include "testing/TemporaryFolder.h"

#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace journal {
namespace {

// 13.12.2026 12:34:56.789
constexpr uint64_t Moment = 134416388967890000ull;
// The low 32 bits come first and the high 32 bits second, as FILETIME orders them.
constexpr win::FILETIME MomentTime{uint32_t(Moment), uint32_t(Moment >> 32)};

// The array starts zeroed, so a text under 255 bytes ends in a zero; a longer one is cut and has
// no terminator.
RollClientMessage Message(const std::string& text) {
    RollClientMessage message{8, {}};
    std::memcpy(message.text, text.data(), std::min(text.size(), sizeof message.text));
    return message;
}

std::string JournalText() {
    // Binary mode keeps line ends as they are on disk, which the exact comparisons rely on.
    std::ifstream file(RollClientJournalPath(), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(RollClientSetMessageTest, AppendsOneLinePerMessage) {
    testing_peers::TemporaryHome home;
    const RollClientBlock block{};
    const RollClientMessage first = Message("Программа запущена");
    // Both the carriage return and the line feed become a space, hence two spaces in the expected
    // line.
    const RollClientMessage second = Message("two\r\nlines");
    EXPECT_EQ(RollClientSetMessage(5, 5, block, 300, MomentTime, 1, &first), 1);
    EXPECT_EQ(RollClientSetMessage(5, 5, block, 300, MomentTime, 1, &second), 1);
    EXPECT_EQ(JournalText(), "13.12.2026 12:34:56.789\t5\t5\t300\t1\tПрограмма запущена\n"
                             "13.12.2026 12:34:56.789\t5\t5\t300\t1\ttwo  lines\n");
}

TEST(RollClientSetMessageTest, TextWithoutTerminatorStopsAtTheRecordsEnd) {
    testing_peers::TemporaryHome home;
    RollClientMessage message{8, {}};
    std::memset(message.text, 'x', sizeof message.text);
    ASSERT_EQ(RollClientSetMessage(5, 5, RollClientBlock{}, 300, MomentTime, 1, &message), 1);
    EXPECT_EQ(JournalText(), "13.12.2026 12:34:56.789\t5\t5\t300\t1\t" + std::string(255, 'x') + "\n");
}

TEST(RollClientSetMessageTest, FailuresAnswerZero) {
    testing_peers::TemporaryHome home;
    // A null message returns before any folder is created, so the name "SPC TAMO" is still free
    // for the file written next.
    EXPECT_EQ(RollClientSetMessage(5, 5, RollClientBlock{}, 300, MomentTime, 1, nullptr), 0);
    // The data folder's place is taken by a file: the journal cannot be created.
    std::ofstream(home.File("SPC TAMO")) << "not a folder";
    const RollClientMessage message = Message("lost");
    EXPECT_EQ(RollClientSetMessage(5, 5, RollClientBlock{}, 300, MomentTime, 1, &message), 0);
}

} // namespace
} // namespace journal
