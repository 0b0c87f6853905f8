#pragma once
// The report a program appends beside its executable when it dies of a fault nobody handles (or, when that folder is
// not the user's to write, as in an installation, in the user's state folder, $XDG_STATE_HOME/velmor or
// ~/.local/state/velmor, under the same name): the date, the
// executable, the fault and its address, the registers, a stack dump and the call stack, framed by lines of
// hyphens. One object, made before the program's entry runs, installs the writer for the fatal signals and
// puts the earlier handlers back when the process ends; after writing, the writer passes the signal on to
// the handler that was there before it (by default the process ends and may leave a core dump).

#include <string>

namespace common {

class WriteCrashReport {
public:
    // Reports go to ReportPath of this process's executable.
    WriteCrashReport();
    // Reports go to the given file (tests).
    explicit WriteCrashReport(const std::string& reportPath);
    ~WriteCrashReport();
    WriteCrashReport(const WriteCrashReport&) = delete;
    WriteCrashReport& operator=(const WriteCrashReport&) = delete;

    // The executable's path with the extension of its file name replaced by "RPT", or "RPT" appended after
    // a dot when the name has no extension. A name whose extension is shorter than three characters keeps
    // no report: the empty path.
    static std::string ReportPath(const std::string& executablePath);
};

} // namespace common
