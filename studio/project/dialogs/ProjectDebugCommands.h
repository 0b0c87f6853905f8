#pragma once
// The menu "Отладка" of the IDE over the project's debugging session: starting, running, pausing, stepping and
// stopping, the debug mode and type, the exchange with the database and the breakpoints.

#include "platform/ui/CommandRouter.h"
#include "studio/project/ProjectDebugSession.h"

#include <QObject>
#include <memory>

namespace studio {

class CIdeProjectManager;
class CMainFrame;
class ProjectCommands;

class ProjectDebugCommands : public ui::CommandTarget {
public:
    // Joins the session to the project manager, which asks it while the panes and diagrams refresh.
    ProjectDebugCommands(CIdeProjectManager& ide, CMainFrame& frame, ProjectCommands& translation);
    ~ProjectDebugCommands() override;

    ProjectDebugSession& GetSession() { return *session_; }

private:
    void RegisterCommands();
    void SetHandMode(std::int32_t mode);

    CIdeProjectManager& ide_;
    // The session's deferred work goes with the commands.
    QObject deferred_;
    std::unique_ptr<ProjectOutput> output_;
    std::unique_ptr<ProjectDebugSession> session_;
};

} // namespace studio
