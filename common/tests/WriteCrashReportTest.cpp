// The crash report, written by child processes that really fault: what each fault is called, what the report
// holds, that reports append, that the signal still reaches the handler that was there before, and where
// the report lies.

#include "common/WriteCrashReport.h"

#include "common/CrashReportText.h"
#include "testing/TemporaryFolder.h"
#include "testing/WaitUntil.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sstream>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

volatile int g_zero = 0;
volatile int g_seven = 7;
volatile int* volatile g_nowhere = nullptr;

// The faults themselves, out of the undefined-behaviour sanitizer's sight: under it they must still fault, not be
// reported and ended by the sanitizer first.
__attribute__((no_sanitize("undefined"))) void WriteNowhere() {
    *g_nowhere = 1;
}
__attribute__((no_sanitize("undefined"))) void DivideByZero() {
    g_zero = g_seven / g_zero;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winfinite-recursion"
int Recurse(int depth) {
    volatile char block[1024];
    block[0] = static_cast<char>(depth);
    return Recurse(depth + 1) + block[0];
}
#pragma GCC diagnostic pop

struct Fault {
    const char* what;
    std::function<void()> raise;
    const char* exceptionLine;
};

class WriteCrashReportTest : public ::testing::Test {
protected:
    // Runs the action in a child that has the writer installed; gives the child's wait status.
    static int InChild(const std::string& report, const std::function<void()>& beforeWriter,
                       const std::function<void()>& action) {
        const pid_t child = fork();
        if (child == 0) {
            // The child faults as a program of its own would: with the signals' default handling, not the address
            // sanitizer's handler that a sanitized test program starts with.
            for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) {
                std::signal(signal, SIG_DFL);
            }
            beforeWriter();
            const common::WriteCrashReport writer(report);
            action();
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    }

    std::string Report() const {
        std::ifstream in(report_, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    testing_peers::TemporaryFolder folder_;
    std::string report_ = folder_.File("velmorengine.RPT");
};

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

} // namespace

TEST_F(WriteCrashReportTest, EachFaultIsNamedAsItsExceptionAndTheProcessStillDiesOfIt) {
    const Fault faults[] = {
        {"null write", [] { WriteNowhere(); }, "Exception code: C0000005 ACCESS_VIOLATION\r\n"},
        {"integer division by zero", [] { DivideByZero(); }, "Exception code: C0000094 INT_DIVIDE_BY_ZERO\r\n"},
        {"endless recursion", [] { g_zero = Recurse(0); }, "Exception code: C00000FD STACK_OVERFLOW\r\n"},
        {"abort", [] { std::abort(); }, "Exception code: 00000006 Aborted\r\n"},
    };
    for (const Fault& fault : faults) {
        fs::remove(report_);
        const int status = InChild(
            report_, [] {}, fault.raise);
        EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0)) << fault.what;
        const std::string text = Report();
        EXPECT_EQ(Count(text, fault.exceptionLine), 2u) << fault.what << "\n" << text;
    }
}

TEST_F(WriteCrashReportTest, AReportHoldsTheFileTheFaultTheRegistersAndTheCallStack) {
    InChild(
        report_, [] {}, [] { WriteNowhere(); });
    const std::string text = Report();
    const std::string hyphens(78, '-');
    const std::string executable = fs::read_symlink("/proc/self/exe").string();
    EXPECT_EQ(text.rfind("\r\n" + hyphens + "\r\nDate: ", 0), 0u) << text;
    // The local calendar date of the crash, worked out without the C library's time-zone code.
    const std::time_t now = std::time(nullptr);
    char today[16];
    std::strftime(today, sizeof today, "%d.%m.%Y", std::localtime(&now));
    EXPECT_NE(text.find(std::string("Date: ") + today + "  Time: "), std::string::npos) << text;
    EXPECT_NE(text.find("File info:\r\n  Name: " + executable + "\r\n  Version: not present\r\n  Size: "),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("  Last Write Time: "), std::string::npos);
    EXPECT_NE(text.find("Registers:\r\n  RAX: "), std::string::npos) << text;
    EXPECT_NE(text.find("Stack dump: "), std::string::npos);
    EXPECT_NE(text.find("Call stack:\r\n"), std::string::npos);
    // The faulting instruction lies in this test program, in a loaded segment other than the headers'.
    const std::size_t second = text.find("Fault address:", text.find("Fault address:") + 1);
    ASSERT_NE(second, std::string::npos) << text;
    const std::string line = text.substr(second, text.find("\r\n", second) - second);
    EXPECT_NE(line.find(executable), std::string::npos) << line;
    EXPECT_EQ(line.find(" 00:"), std::string::npos) << line;
    EXPECT_EQ(text.substr(text.size() - hyphens.size() - 2), hyphens + "\r\n");
}

TEST_F(WriteCrashReportTest, TwoCrashesAppendTwoFramedReports) {
    InChild(
        report_, [] {}, [] { WriteNowhere(); });
    InChild(
        report_, [] {}, [] { DivideByZero(); });
    const std::string text = Report();
    EXPECT_EQ(Count(text, std::string(78, '-')), 4u);
    EXPECT_EQ(Count(text, "C0000005 ACCESS_VIOLATION"), 2u);
    EXPECT_EQ(Count(text, "C0000094 INT_DIVIDE_BY_ZERO"), 2u);
}

TEST_F(WriteCrashReportTest, TheSignalGoesOnToTheHandlerThatWasThereBefore) {
    const auto installMarker = [] {
        struct sigaction marker {};
        marker.sa_handler = [](int) { _exit(42); };
        sigaction(SIGFPE, &marker, nullptr);
    };
    const int status = InChild(report_, installMarker, [] { DivideByZero(); });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 42);
    EXPECT_NE(Report().find("INT_DIVIDE_BY_ZERO"), std::string::npos);
}

TEST_F(WriteCrashReportTest, AReportThatCannotBeOpenedIsSkippedAndTheFaultStillEndsTheProcess) {
    const std::string nowhere = (folder_ / "missing" / "x.RPT").string();
    const int status = InChild(
        nowhere,
        [] {
            unsetenv("XDG_STATE_HOME");
            unsetenv("HOME");
        },
        [] { WriteNowhere(); });
    EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0));
    EXPECT_FALSE(fs::exists(folder_ / "missing"));
}

// An installed program's folder is not the user's to write: its report goes to the user's state folder.
TEST_F(WriteCrashReportTest, AReportThatCannotLieBesideTheProgramGoesToTheUsersStateFolder) {
    struct Case {
        const char* stateHome;
        const char* report;
    };
    const Case cases[] = {
        {nullptr, "home/.local/state/velmor/velmorstudio.RPT"},
        {"state", "state/velmor/velmorstudio.RPT"},
        {"relative/state", "home/.local/state/velmor/velmorstudio.RPT"},
    };
    const std::string besideProgram = (folder_ / "read-only" / "velmorstudio.RPT").string();
    for (const Case& item : cases) {
        fs::remove_all(folder_ / "home");
        fs::remove_all(folder_ / "state");
        const std::string home = (folder_ / "home").string();
        const std::string state = item.stateHome == nullptr || item.stateHome[0] == 'r'
                                      ? std::string(item.stateHome == nullptr ? "" : item.stateHome)
                                      : (folder_ / item.stateHome).string();
        InChild(
            besideProgram,
            [&] {
                setenv("HOME", home.c_str(), 1);
                if (state.empty()) {
                    unsetenv("XDG_STATE_HOME");
                } else {
                    setenv("XDG_STATE_HOME", state.c_str(), 1);
                }
            },
            [] { WriteNowhere(); });
        std::ifstream in(folder_ / item.report, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        EXPECT_NE(text.str().find("ACCESS_VIOLATION"), std::string::npos) << item.report;
        EXPECT_FALSE(fs::exists(folder_ / "read-only"));
    }
}

TEST_F(WriteCrashReportTest, TheEarlierHandlersAreBackOnceTheWriterIsGone) {
    struct sigaction mine {};
    mine.sa_handler = [](int) {};
    struct sigaction before {};
    sigaction(SIGBUS, &mine, &before);
    {
        const common::WriteCrashReport writer(report_);
        struct sigaction during {};
        sigaction(SIGBUS, nullptr, &during);
        EXPECT_NE(during.sa_handler, mine.sa_handler);
    }
    struct sigaction after {};
    sigaction(SIGBUS, nullptr, &after);
    EXPECT_EQ(after.sa_handler, mine.sa_handler);
    sigaction(SIGBUS, &before, nullptr);
}

TEST(WriteCrashReportPathTest, TheReportLiesBesideTheExecutableWithTheExtensionRpt) {
    const struct {
        const char* executable;
        const char* report;
    } cases[] = {
        {"/opt/velmor/velmorengine.exe", "/opt/velmor/velmorengine.RPT"},
        {"/opt/velmor/velmorengine", "/opt/velmor/velmorengine.RPT"},
        {"/opt/velmor.d/velmorengine", "/opt/velmor.d/velmorengine.RPT"},
        {"/opt/velmor/shelf.desk.bin", "/opt/velmor/shelf.desk.RPT"},
        {"/opt/velmor/prog.ab", ""},
        {"/opt/velmor/prog.", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(common::WriteCrashReport::ReportPath(c.executable), c.report) << c.executable;
    }
}

namespace {

// What the kernel shows of a thread of this process: whether it waits in a write, whether a signal waits for it.
std::string TaskFile(pid_t task, const char* name) {
    std::ifstream file("/proc/self/task/" + std::to_string(task) + "/" + name);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

bool InWrite(pid_t task) {
    return TaskFile(task, "syscall").rfind(std::to_string(SYS_write) + " ", 0) == 0;
}

bool SignalPending(pid_t task) {
    const std::string status = TaskFile(task, "status");
    const std::size_t at = status.find("SigPnd:");
    return at == std::string::npos || std::stoull(status.substr(at + 7), nullptr, 16) != 0;
}

} // namespace

// A report's line goes out whole even when a signal interrupts its write: the report is written from a signal
// handler, while other signals may still arrive. The pipe is full, so the write waits; a signal without restart
// interrupts it before anything is written, and only then is the pipe drained.
TEST(CrashReportTextTest, AnInterruptedWriteIsTakenUpAgain) {
    int pipeEnds[2];
    ASSERT_EQ(pipe2(pipeEnds, O_CLOEXEC), 0);
    const int capacity = fcntl(pipeEnds[1], F_SETPIPE_SZ, 4096);
    ASSERT_GT(capacity, 0);
    const std::string filling(static_cast<std::size_t>(capacity), 'x');
    ASSERT_EQ(write(pipeEnds[1], filling.data(), filling.size()), capacity);

    struct sigaction interrupting {};
    interrupting.sa_handler = [](int) {};
    sigemptyset(&interrupting.sa_mask);
    struct sigaction previous {};
    ASSERT_EQ(sigaction(SIGUSR1, &interrupting, &previous), 0);

    std::string received;
    const pthread_t writer = pthread_self();
    const pid_t writerTask = gettid();
    bool interrupted = false;
    std::thread reader([&] {
        // The writer waits in its write; once the signal is handled it waits in a write again.
        if (!testing_peers::WaitUntil([&] { return InWrite(writerTask); })) {
            return;
        }
        pthread_kill(writer, SIGUSR1);
        interrupted = testing_peers::WaitUntil([&] { return !SignalPending(writerTask) && InWrite(writerTask); });
        char buffer[1024];
        for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
            received.append(buffer, static_cast<std::size_t>(got));
        }
    });
    {
        common::CrashReportText text(pipeEnds[1]);
        text.Text("EXCEPTION_ACCESS_VIOLATION").Line();
    }
    close(pipeEnds[1]);
    reader.join();
    close(pipeEnds[0]);
    sigaction(SIGUSR1, &previous, nullptr);
    EXPECT_TRUE(interrupted) << "the write was interrupted and taken up again";
    ASSERT_GE(received.size(), filling.size());
    EXPECT_EQ(received.compare(0, filling.size(), filling), 0);
    EXPECT_EQ(received.substr(filling.size()), "EXCEPTION_ACCESS_VIOLATION\r\n");
}
