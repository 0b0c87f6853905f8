/*
 * Checks the log writer on real files: stamps, Windows-1251 text, the size limit, the choice of
 * folder and the named mutex that keeps lines of several processes apart. Fixture tests point
 * VELMOR_HOME at a temporary folder before the first write, as a writer keeps the path it then
 * had. Write returns 1 for a line written and 0 for one dropped, and the tests rely on that count.
 */
#include "common/LogWriter.h"

#include "common/Logs.h"
#include "platform/win/NamedMutex.h"
#include "testing/TestFiles.h"

#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// Takes the bytes as they are, so line ends and the Windows-1251 encoding stay visible to the
// comparisons.
std::string ReadText(const std::string& path) {
    const Bytes bytes = ReadWholeFile(path);
    return std::string(bytes.begin(), bytes.end());
}

// "[ dd.mm.yyyy hh:mm:ss.mmm ] " with any digits.
bool StartsWithStamp(std::string_view line) {
    // A 0 in the shape stands for any digit, and every other character must match itself. Only the
    // first 28 characters are looked at, so the rest of the line is free.
    constexpr std::string_view shape = "[ 00.00.0000 00:00:00.000 ] ";
    if (line.size() < shape.size()) {
        return false;
    }
    for (std::size_t i = 0; i < shape.size(); ++i) {
        // The cast is needed because isdigit is undefined for negative values, which Windows-1251
        // letters have where char is signed.
        const bool matches =
            shape[i] == '0' ? std::isdigit(static_cast<unsigned char>(line[i])) != 0 : line[i] == shape[i];
        if (!matches) {
            return false;
        }
    }
    return true;
}

// Every case writes into a data folder of its own.
class LogWriterTest : public testing::Test {
protected:
    void SetUp() override { setenv("VELMOR_HOME", home.Path().c_str(), 1); }
    void TearDown() override { setenv("VELMOR_HOME", savedHome.c_str(), 1); }

    std::string LogFolder() const { return home.Path().string() + "/SPC TAMO/Tamoplex/LOG/"; }
    const std::string& MutexName() const { return mutexName; }

    testing_peers::TemporaryFolder home;
    // Private to this test program, and the same in the children it forks.
    const std::string mutexName = "VelmorLogWriterTest_" + std::to_string(getpid());
    // Read while the fixture is constructed, before SetUp replaces the variable.
    const std::string savedHome = std::getenv("VELMOR_HOME") ? std::getenv("VELMOR_HOME") : "";
};

TEST(LogWriterStampTest, FormatsDayMonthYearAndTimeToTheMillisecond) {
    win::SYSTEMTIME time{};
    // One-digit values show the padding: day 5 becomes 05, and 42 milliseconds become 042.
    time.wYear = 2024;
    time.wMonth = 3;
    time.wDay = 5;
    time.wHour = 14;
    time.wMinute = 7;
    time.wSecond = 9;
    time.wMilliseconds = 42;
    EXPECT_EQ(common::LogWriter::FormatStamp(time), "[ 05.03.2024 14:07:09.042 ] ");
}

TEST_F(LogWriterTest, WritesStampedAndPlainLinesInWindows1251IntoANewLogFolder) {
    // Nothing has created the log folder yet, so the first write must do it.
    common::LogWriter log("test.log", MutexName(), 1000ms);
    EXPECT_EQ(log.GetPath(), LogFolder() + "test.log");
    EXPECT_EQ(log.Write("первая", true), 1);
    EXPECT_EQ(log.Write("plain", false), 1);

    const std::string text = ReadText(log.GetPath());
    const std::size_t stampSize = 28;
    ASSERT_GT(text.size(), stampSize);
    EXPECT_TRUE(StartsWithStamp(text)) << text;
    // The six Cyrillic letters take one byte each, where UTF-8 would need twelve. The second line
    // follows without a stamp.
    EXPECT_EQ(text.substr(stampSize), "\xEF\xE5\xF0\xE2\xE0\xFF\r\nplain\r\n");
}

TEST_F(LogWriterTest, PathIsFixedAtTheFirstWrite) {
    common::LogWriter log("test.log", MutexName(), 1000ms);
    ASSERT_EQ(log.Write("one", false), 1);
    testing_peers::TemporaryFolder elsewhere;
    // The variable now names another folder, but the second line must still join the first in the
    // old one.
    setenv("VELMOR_HOME", elsewhere.Path().c_str(), 1);
    ASSERT_EQ(log.Write("two", false), 1);
    EXPECT_EQ(ReadText(LogFolder() + "test.log"), "one\r\ntwo\r\n");
}

TEST_F(LogWriterTest, FileUpToTheLimitIsAppendedToAndBeyondItStartedAfresh) {
    struct Case {
        std::size_t size;
        bool kept;
    };
    // The limit of 1048576 bytes, 1024 times 1024, is inclusive: a file of that size is kept, and
    // one byte more makes the writer discard the old content.
    for (const Case c : {Case{1048576, true}, Case{1048577, false}}) {
        common::LogWriter log("big.log", MutexName(), 1000ms);
        // The large file is put in place before the first Write, so the folder has to be made by
        // hand.
        std::filesystem::create_directories(LogFolder());
        WriteWholeFile(log.GetPath(), Bytes(c.size, 'x'));
        ASSERT_EQ(log.Write("next", false), 1);
        const std::string text = ReadText(log.GetPath());
        if (c.kept) {
            // The added line is six bytes with its line end, giving 1048582.
            EXPECT_EQ(text.size(), c.size + 6);
            EXPECT_EQ(text.substr(c.size), "next\r\n");
        } else {
            EXPECT_EQ(text, "next\r\n");
        }
    }
}

TEST_F(LogWriterTest, LineIsDroppedWhenTheMutexStaysTaken) {
    common::LogWriter log("test.log", MutexName(), 50ms);
    // A second mutex object of the same name shuts the writer out even within one thread. After 50
    // ms Write gives up.
    win::NamedMutex holder(MutexName());
    ASSERT_TRUE(holder.Wait(0ms));
    EXPECT_EQ(log.Write("lost"), 0);
    holder.Release();
    // The dropped line is not kept for later: once the mutex is free, only the new line reaches
    // the file.
    EXPECT_EQ(log.Write("kept", false), 1);
    EXPECT_EQ(ReadText(log.GetPath()), "kept\r\n");
}

TEST_F(LogWriterTest, TwoProcessesLeaveOnlyWholeLines) {
    constexpr int LinesEach = 1000;
    // Each process makes its own writer after the fork, so the two share just the names of file
    // and mutex. The wait of ten seconds leaves ample time for the other's writes, since a timeout
    // would drop a line and spoil the count.
    const auto writeLines = [this](const std::string& who) {
        common::LogWriter log("shared.log", MutexName(), 10000ms);
        int written = 0;
        for (int i = 0; i < LinesEach; ++i) {
            written += log.Write(who + " " + std::to_string(i) + " " + std::string(40, '.'), true);
        }
        return written;
    };
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // _exit keeps the child out of the teardown and the remaining tests, which belong to the
        // parent.
        _exit(writeLines("child") == LinesEach ? 0 : 1);
    }
    // The parent writes before it waits, so that both processes can be writing at once.
    EXPECT_EQ(writeLines("parent"), LinesEach);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // getline removes only the newline, so the carriage return still ends each line.
    const std::string tail = " " + std::string(40, '.') + "\r";
    std::istringstream text(ReadText(LogFolder() + "shared.log"));
    std::set<std::string> seen;
    std::string current;
    while (std::getline(text, current)) {
        // "<stamp><who> <number> ........\r": anything else is a fragment of two lines.
        ASSERT_TRUE(StartsWithStamp(current) && current.ends_with(tail)) << current;
        // Cutting off the stamp and the tail leaves for example "child 17". Each such text may
        // occur once, so 2000 distinct ones prove that no line was lost or doubled.
        const std::string who = current.substr(28, current.size() - 28 - tail.size());
        ASSERT_TRUE(who.starts_with("child ") || who.starts_with("parent ")) << current;
        EXPECT_TRUE(seen.insert(who).second) << current;
    }
    EXPECT_EQ(seen.size(), 2u * LinesEach);
}

TEST_F(LogWriterTest, ProgramLogsHaveTheirOwnFiles) {
    EXPECT_EQ(common::WriteDebuggerLog("debugger"), 1);
    EXPECT_EQ(common::WriteKernelLog("kernel"), 1);
    EXPECT_EQ(common::WriteFbdLog("ide", false), 1);
    // The first two logs are searched for their text, while the last, written without a stamp,
    // must match as a whole.
    EXPECT_NE(ReadText(LogFolder() + "VelmorProbe.log").find("debugger\r\n"), std::string::npos);
    EXPECT_NE(ReadText(LogFolder() + "velmorengine.log").find("kernel\r\n"), std::string::npos);
    EXPECT_EQ(ReadText(LogFolder() + "FBD.LOG"), "ide\r\n");
}

} // namespace
