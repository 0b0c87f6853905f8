#pragma once
// A diagram view's host over a scheme held in memory, with the IDE's answers set by the test and the calls the
// view makes recorded in order.

#include "studio/fbd_model/tests/RecordingScheme.h"
#include "studio/fbd_view/FbdViewHost.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace studio::testing {

class ViewTestHost : public FbdViewHost {
public:
    FbdScheme* GetScheme() const override { return const_cast<RecordingScheme*>(&scheme); }
    void ClearSelection() override;
    void Select(CFBDElement& element) override;
    int GetIdeMode() const override { return ideMode; }
    DiagramViewOptions GetViewOptions() const override { return options; }
    void RequestOnlineValues(const FbdRect& area, bool redraw) override;
    bool PauseProgram() override;
    void RunProgram() override { calls.push_back("run"); }
    void SetValueRefresh(bool refresh) override { calls.push_back(refresh ? "refresh on" : "refresh off"); }
    bool IsControllerTarget() const override { return controller; }
    bool IsRemoteDebugging() const override { return remote; }
    std::string GetDebuggerPosition(int32_t variableType, int32_t variableNumber) override;
    std::optional<std::string> FindDbPosition(int32_t variableType, int32_t variableNumber) override;

    RecordingScheme scheme;
    int ideMode = IdeModeEdit;
    DiagramViewOptions options;
    bool running = false;
    bool controller = false;
    bool remote = false;
    // By variable type and number.
    std::map<std::pair<int32_t, int32_t>, std::string> listPositions;
    std::map<std::pair<int32_t, int32_t>, std::string> debuggerPositions;
    std::vector<std::string> calls;
    std::vector<FbdRect> requestedAreas;
};

} // namespace studio::testing
