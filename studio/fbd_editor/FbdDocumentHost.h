#pragma once
// What a diagram document needs of the project that holds its file: the IDE's mode, the project's target platform
// and language, and the project's own bookkeeping. The defaults are those of a document without a
// project; the project manager supplies its own.

#include "studio/shell/IdeMode.h"

#include <cstdint>
#include <optional>
#include <string>

namespace studio {

class CFBDEditorDoc;
class CFbdSchemeBuilder;
class CKeyWordsStore;
struct FbdTypeCheckState;

class FbdDocumentHost {
public:
    virtual ~FbdDocumentHost() = default;

    virtual int GetIdeMode() const { return IdeModeEdit; }
    // The debugging session: whether the program runs, whether on the real controller, and the run-time system
    // of the project's target.
    virtual bool IsDebugRunning() const { return false; }
    virtual bool IsRemoteDebug() const { return false; }
    virtual std::int32_t GetRunTimeSystem() const { return 0; }
    // Sends the request to the online-value updater on the debugger thread and waits for its answer; false when
    // nobody handled it.
    virtual bool SendToValueUpdater(std::uint32_t /*code*/, void* /*data*/) { return false; }
    // A value written while debugging: the session's other views (the watch panes) read it anew.
    virtual void RefreshDebugViews() {}
    // The version id of the project's target platform; 0 without a project.
    virtual std::uint32_t GetPlatformVersionId() const { return 0; }
    // The words and types of the language on the project's platform.
    virtual const CKeyWordsStore& GetKeyWords() const;
    // Renames the function calls of a converted scheme to the standard names of the project's platform and saves
    // it; false when that fails.
    virtual bool ConvertFunctionNames(CFbdSchemeBuilder&) { return true; }
    virtual void SetProjectModified() {}
    // Closes the windows of the project's document of that file name (ignoring case), asking to save it first.
    virtual void CloseProjectFile(const std::string& /*fileName*/) {}
    // Rebuilds the project's lists of global variables and constants that the pickers offer.
    virtual void CollectProjectDeclarations() {}
    // Brings the scheme's element types in line with the declarations and asks about the lines that no longer fit.
    virtual void CheckTypes(CFBDEditorDoc& /*document*/, FbdTypeCheckState& /*view*/) {}
    // After an undo or a redo: the elements brought back take the declared types the engineer agreed to, and the
    // lines that no longer fit go, with no undo step of their own.
    virtual void FollowDeclarations(CFBDEditorDoc& /*document*/) {}
    // Declared types changed: every scheme of the project checks its lines at its next activation.
    virtual void MarkTypesChanged() {}
    // Whether moved elements snap to the project's grid, and its steps.
    virtual bool GetAttachToGrid() const { return false; }
    virtual int GetHorisontalGridStep() const { return 10; }
    virtual int GetVerticalGridStep() const { return 10; }
    // The database variables' lists of the project's target made ready for FindDbPosition: the server's, loaded
    // once, or the controller's, read anew from the project's database folder.
    virtual void LoadDbPositions() {}
    // The position text of the variable with the number in the target's database list of the type (1 to 5).
    virtual std::optional<std::string> FindDbPosition(std::int32_t /*variableType*/, std::int32_t /*variableNumber*/) {
        return std::nullopt;
    }
};

} // namespace studio
