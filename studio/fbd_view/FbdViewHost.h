#pragma once
// What the diagram view needs of the document it shows and of the IDE around it: the scheme and its selection,
// the project's grid and page settings, the debugger's state and the positions of database variables. The
// defaults are those of a scheme open outside any project, in editing mode.

#include "studio/fbd_model/FbdGeometry.h"
#include "studio/fbd_paint/FbdPaintEnvironment.h"
#include "studio/shell/IdeMode.h"
#include "studio/shell/ShellProjectManager.h"

#include <cstdint>
#include <optional>
#include <string>

namespace studio {

class CFBDElement;
class FbdPageSource;
class FbdScheme;

class FbdViewHost {
public:
    virtual ~FbdViewHost() = default;

    // Null while the document has no scheme.
    virtual FbdScheme* GetScheme() const = 0;
    // The selection: the view's clicks change it, the painters show it.
    virtual void ClearSelection() {}
    virtual void Select(CFBDElement& /*element*/) {}

    virtual int GetIdeMode() const { return IdeModeEdit; }
    // Grid, grid colour and page marking, read anew at every paint.
    virtual DiagramViewOptions GetViewOptions() const { return {}; }
    // The source of the printed-page borders; null where no pages are marked.
    virtual const FbdPageSource* GetPageSource() const { return nullptr; }
    // The file the view shows, whose print settings size the pages.
    virtual std::string GetFileName() const { return {}; }
    virtual bool IsShowingRunOrder() const { return false; }
    virtual FbdPaintEnvironment GetPaintEnvironment() const { return {}; }

    // The debugger's online values of the elements in the area; with redraw the view repaints once they arrive.
    virtual void RequestOnlineValues(const FbdRect& /*area*/, bool /*redraw*/) {}
    // Pauses the debugged program when it runs; true when it did, so that RunProgram resumes it.
    virtual bool PauseProgram() { return false; }
    virtual void RunProgram() {}
    // While set, values changed since the last refresh are drawn red.
    virtual void SetValueRefresh(bool /*refresh*/) {}

    // The project's target is a controller (else a workstation) and debugging goes to it.
    virtual bool IsControllerTarget() const { return false; }
    virtual bool IsRemoteDebugging() const { return false; }
    // What the debugger reports of the database variable; empty when it knows nothing.
    virtual std::string GetDebuggerPosition(int32_t /*variableType*/, int32_t /*variableNumber*/) { return {}; }
    // Makes the database lists of the project's target ready for FindDbPosition, once for all the variables shown.
    virtual void LoadDbPositions() {}
    // The position text of the entry with the number in the database list of the type; none without one.
    virtual std::optional<std::string> FindDbPosition(int32_t /*variableType*/, int32_t /*variableNumber*/) {
        return std::nullopt;
    }
};

} // namespace studio
