/*
 * Spawns programs from one folder and records the name and process id of each in started_, the
 * list that queries and closing work from. CollectEnded reaps ended children and drops their
 * entries; starting, listing and closing call it first, so ids already reaped are not signalled.
 * Close and CloseAll share CloseWhere, which blocks the caller while it waits.
 */
#include "studio/shell/SideProgramLauncher.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace studio {

namespace {

constexpr auto CloseWait = std::chrono::seconds(3);
constexpr auto PollInterval = std::chrono::milliseconds(20);

} // namespace

SideProgramLauncher::SideProgramLauncher(std::string folder) : folder_(std::move(folder)) {}

// The editors outlive an IDE that ends without closing them, as they always did; only what CloseAll asks
// ends them.
SideProgramLauncher::~SideProgramLauncher() = default;

bool SideProgramLauncher::IsProgramPresent(const std::string& program) const {
    const int file = ::open((folder_ + program).c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return false;
    }
    ::close(file);
    return true;
}

bool SideProgramLauncher::Start(const std::string& program, const std::vector<std::string>& arguments) {
    CollectEnded();
    const std::string path = folder_ + program;
    std::vector<std::string> texts{path};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of texts, so that list must be complete before this loop
    // and live until posix_spawn returns.
    for (std::string& text : texts) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);
    pid_t process = 0;
    if (posix_spawn(&process, path.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        return false;
    }
    started_.push_back({program, process});
    return true;
}

std::vector<pid_t> SideProgramLauncher::RunningProcesses(const std::string& program) {
    CollectEnded();
    std::vector<pid_t> running;
    for (const Started& entry : started_) {
        if (entry.program == program) {
            running.push_back(entry.process);
        }
    }
    return running;
}

bool SideProgramLauncher::CollectEnded() {
    std::erase_if(started_, [](const Started& entry) {
        int status = 0;
        // With WNOHANG waitpid gives 0 while the child runs, its id once it has ended and -1 on an
        // error such as no such child; the last two drop the entry.
        return waitpid(entry.process, &status, WNOHANG) != 0;
    });
    return !started_.empty();
}

void SideProgramLauncher::Close(const std::string& program) {
    CloseWhere(false, program);
}

void SideProgramLauncher::CloseAll() {
    CloseWhere(true, {});
}

void SideProgramLauncher::CloseWhere(bool all, const std::string& program) {
    CollectEnded();
    std::vector<pid_t> closing;
    for (const Started& entry : started_) {
        if (all || entry.program == program) {
            kill(entry.process, SIGTERM);
            closing.push_back(entry.process);
        }
    }
    // One deadline covers all the processes, so two slow programs cost about 3 seconds together,
    // not 6.
    const auto deadline = std::chrono::steady_clock::now() + CloseWait;
    while (!closing.empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(PollInterval);
        std::erase_if(closing, [](pid_t process) {
            int status = 0;
            return waitpid(process, &status, WNOHANG) != 0;
        });
    }
    // Children reaped in the loop now give -1 and leave started_; those that outlast the deadline
    // stay listed.
    CollectEnded();
}

} // namespace studio
