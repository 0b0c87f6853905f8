#pragma once
// What the shell needs of the debugging wing, which the program plugs in before the application starts: the
// debugger thread that the application starts and stops, and the two watch panes that the frame docks. Without
// the wing the application runs no debugger thread and the watch bars stay empty.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QDockWidget;

namespace studio {

class ShellProjectManager;

class DebuggerThreadControl {
public:
    virtual ~DebuggerThreadControl() = default;
    // Asks the thread to quit and waits for it up to the time-out; false when it did not end in time.
    virtual bool Stop(std::chrono::milliseconds timeout) = 0;
};

// The watch pane and the automatic watch pane of the open project.
class WatchPanes {
public:
    virtual ~WatchPanes() = default;
    // Both panes forget every tab.
    virtual void RemoveAllTabs() = 0;
    // The project's watch windows and names from its file, and the automatic pane's tabs.
    virtual void Load() = 0;
    // The watch pane's names and layout into the project's file.
    virtual void Save() = 0;
    // Whether the user may write values from both panes.
    virtual void EnableValueEditing(bool enable) = 0;
};

// The new name of a watch tab asked of the user; nothing when the user cancels.
using WatchTabNamer = std::function<std::optional<std::string>(const std::string& label)>;

struct DebuggingWing {
    std::function<std::unique_ptr<DebuggerThreadControl>()> startDebuggerThread;
    // Makes the panes as the widgets of the two bars.
    std::function<std::unique_ptr<WatchPanes>(ShellProjectManager& project, QDockWidget& variablesBar,
                                              QDockWidget& autoVariablesBar, WatchTabNamer namer)>
        makeWatchPanes;
};

void PlugInDebuggingWing(DebuggingWing wing);
const DebuggingWing& GetDebuggingWing();

} // namespace studio
