/*
 * Fills a DebuggingWing with two factories, one for the debugger thread and one for the watch
 * panes. The panes object builds a variable pane and an automatic pane into two dock widgets
 * supplied by the caller, then forwards the shell's calls to them. Both panes share one project
 * host and the process-wide mediator.
 */
#include "studio/debugging/IdeDebuggingWing.h"

#include "studio/debugging/DebuggerThread.h"
#include "studio/debugging/watch/CAutoVariableComponent.h"
#include "studio/debugging/watch/CVariableComponent.h"
#include "studio/debugging/watch/ProjectWatchHost.h"
#include "studio/shell/mediator/Mediator.h"

#include <QDockWidget>

namespace studio {

namespace {

// Calls are valid only while both bars keep their panes, because the raw pointers are not cleared
// when a bar deletes its pane.
class IdeWatchPanes : public WatchPanes {
public:
    IdeWatchPanes(ShellProjectManager& project, QDockWidget& variablesBar, QDockWidget& autoVariablesBar,
                  WatchTabNamer namer)
        : host_(project) {
        variables_ = new CVariableComponent(host_, mediator::Mediator::Instance(), &variablesBar);
        variables_->SetTabNamer(std::move(namer));
        variablesBar.setWidget(variables_);
        autoVariables_ = new CAutoVariableComponent(host_, mediator::Mediator::Instance(), &autoVariablesBar);
        autoVariablesBar.setWidget(autoVariables_);
    }

    void RemoveAllTabs() override {
        variables_->RemoveAllTabs();
        autoVariables_->RemoveAllTabs();
    }

    void Load() override {
        variables_->LoadWindows();
        variables_->LoadVariables();
        autoVariables_->CreateTabs();
    }

    // Nothing of the automatic pane is stored; Load gives it tabs through CreateTabs instead of
    // reading them back.
    void Save() override {
        variables_->StoreGridNames();
        variables_->SaveLayout();
    }

    void EnableValueEditing(bool enable) override {
        variables_->EnableValueEditing(enable);
        autoVariables_->EnableValueEditing(enable);
    }

private:
    ProjectWatchHost host_;
    // The bars own the panes.
    CVariableComponent* variables_;
    CAutoVariableComponent* autoVariables_;
};

} // namespace

DebuggingWing MakeIdeDebuggingWing() {
    DebuggingWing wing;
    // Each call starts another thread and blocks until its debug manager exists, since the
    // DebuggerThread constructor waits for the thread id.
    wing.startDebuggerThread = [] { return std::make_unique<DebuggerThread>(); };
    wing.makeWatchPanes = [](ShellProjectManager& project, QDockWidget& variablesBar, QDockWidget& autoVariablesBar,
                             WatchTabNamer namer) -> std::unique_ptr<WatchPanes> {
        return std::make_unique<IdeWatchPanes>(project, variablesBar, autoVariablesBar, std::move(namer));
    };
    return wing;
}

} // namespace studio
