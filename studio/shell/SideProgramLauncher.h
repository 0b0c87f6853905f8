#pragma once
// Starts the side programs that stand beside the IDE's own program (the controller-database editor, the trend
// editor, the librarian) with their arguments as a list, never through a shell, and keeps the processes it started, so
// that closing touches only those and never a program some other IDE or the user started.

#include <string>
#include <sys/types.h>
#include <vector>

namespace studio {

class SideProgramLauncher {
public:
    static constexpr const char* StationBase = "stationbase";
    static constexpr const char* CurveSheet = "curvesheet";
    static constexpr const char* ShelfDesk = "shelfdesk";

    // `folder` holds the programs; it ends with "/".
    explicit SideProgramLauncher(std::string folder);
    ~SideProgramLauncher();
    SideProgramLauncher(const SideProgramLauncher&) = delete;
    SideProgramLauncher& operator=(const SideProgramLauncher&) = delete;

    const std::string& GetFolder() const { return folder_; }
    // The program's file exists and can be read.
    bool IsProgramPresent(const std::string& program) const;
    // False when the process cannot be created; the IDE does not wait for it.
    bool Start(const std::string& program, const std::vector<std::string>& arguments);
    // Asks every still-running instance of the program that this launcher started to close, and waits a moment
    // for it to end.
    void Close(const std::string& program);
    void CloseAll();
    // The started instances that have not ended yet.
    std::vector<pid_t> RunningProcesses(const std::string& program);
    // Collects the exit of every started process that has ended, so that none stays a zombie; true while some
    // still run.
    bool CollectEnded();

private:
    struct Started {
        std::string program;
        pid_t process;
    };

    void CloseWhere(bool all, const std::string& program);

    std::string folder_;
    std::vector<Started> started_;
};

} // namespace studio
