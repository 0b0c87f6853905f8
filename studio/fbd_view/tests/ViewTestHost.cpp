/*
 * Answers the view from the fields a test sets and logs its calls as short texts in one shared
 * list, so a test can check their order across different methods. Selection calls also change the
 * elements themselves. The two position lookups are not logged.
 */
#include "ViewTestHost.h"

namespace studio::testing {

void ViewTestHost::ClearSelection() {
    calls.push_back("clear selection");
    for (const auto& [key, element] : scheme.GetElementMap())
        element->SetSelected(false);
}

void ViewTestHost::Select(CFBDElement& element) {
    calls.push_back("select " + std::to_string(element.GetKind()) + " " + std::to_string(element.GetId()));
    element.SetSelected(true);
}

void ViewTestHost::RequestOnlineValues(const FbdRect& area, bool redraw) {
    calls.push_back(redraw ? "values and redraw" : "values");
    requestedAreas.push_back(area);
}

// Returns the flag without clearing it, so a second pause gets the same answer until the test
// changes it.
bool ViewTestHost::PauseProgram() {
    calls.push_back("pause");
    return running;
}

// An unknown variable gives an empty string here, while the list lookup below gives an empty
// optional.
std::string ViewTestHost::GetDebuggerPosition(int32_t variableType, int32_t variableNumber) {
    const auto found = debuggerPositions.find({variableType, variableNumber});
    return found == debuggerPositions.end() ? std::string() : found->second;
}

std::optional<std::string> ViewTestHost::FindDbPosition(int32_t variableType, int32_t variableNumber) {
    const auto found = listPositions.find({variableType, variableNumber});
    if (found == listPositions.end())
        return std::nullopt;
    return found->second;
}

} // namespace studio::testing
