#pragma once
// What the watch panes need of the project and its debugging session; the shell binds it to its project
// manager, tests to a fake.

#include <cstdint>
#include <string>

namespace studio {

class WatchPaneHost {
public:
    virtual ~WatchPaneHost() = default;

    // The open project's file; empty without a project.
    virtual std::string GetProjectFilePath() const = 0;
    // The version id of the project's platform, whose type names the value column takes.
    virtual std::uint32_t GetPlatformVersion() const = 0;
    // The IDE is in debugging mode.
    virtual bool IsDebugging() const = 0;
    // A program runs.
    virtual bool IsDebugSessionActive() const = 0;
    virtual void PauseDebug() = 0;
    virtual void RunProgram() = 0;
    // While set, the panes show changed values in red.
    virtual bool IsValueRefresh() const = 0;
    virtual void SetValueRefresh(bool refresh) = 0;
    virtual int GetHandMode() const = 0;
    // A value was written: every pane and the active diagram show what the program holds now.
    virtual void RefreshWatchPanes() = 0;
};

} // namespace studio
