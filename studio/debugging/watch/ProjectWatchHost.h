/*
 * Adapts the shell's project manager to the interface the watch panes use. Each call goes straight
 * through and nothing is cached, so a pane sees the manager's state at the moment it asks.
 */
#pragma once
// The watch panes' view of the project manager.

#include "studio/debugging/watch/WatchPaneHost.h"
#include "studio/shell/ShellProjectManager.h"

namespace studio {

class ProjectWatchHost : public WatchPaneHost {
public:
    explicit ProjectWatchHost(ShellProjectManager& project) : project_(project) {}

    std::string GetProjectFilePath() const override { return project_.GetProjectFilePath(); }
    // The version is read from the target code at each call, so a changed target shows at the next
    // one.
    std::uint32_t GetPlatformVersion() const override { return project_.GetTargetCode().m_ver; }
    bool IsDebugging() const override { return project_.IsDebugging(); }
    bool IsDebugSessionActive() const override { return project_.IsDebugSessionActive(); }
    void PauseDebug() override { project_.PauseDebug(); }
    void RunProgram() override { project_.RunProgram(); }
    bool IsValueRefresh() const override { return project_.IsValueRefresh(); }
    void SetValueRefresh(bool refresh) override { project_.SetValueRefresh(refresh); }
    int GetHandMode() const override { return project_.GetHandMode(); }
    void RefreshWatchPanes() override { project_.RefreshWatchPanes(1, 0); }

private:
    // Not owned: the project manager must outlive this host.
    ShellProjectManager& project_;
};

} // namespace studio
