#pragma once
// The project's translate, find, cross-reference and properties commands as one command target: the IDE's project
// manager passes it the commands it does not handle itself. The windows and documents it needs come in as
// services; a service left out is a step left out.

#include "platform/ui/CommandRouter.h"
#include "studio/project/FindHits.h"
#include "studio/project/PlatformChange.h"
#include "studio/project/ProjectEntries.h"
#include "studio/project/ProjectTranslation.h"
#include "studio/project/dialogs/FindSettings.h"
#include "studio/shell/CommandIds.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ui {
class ApplicationProfile;
}

namespace studio {

class CMainFrame;
class CProjectManager;
class ProjectOutput;

// The program document of the active child frame.
struct ActiveProgram {
    // The program's name as the project lists it: the file name without extension.
    std::string name;
    std::string fileName;
    FrameState frameState;
};

struct ProjectCommandServices {
    TranslationServices translation;
    std::function<std::optional<ActiveProgram>()> activeProgram;
    // Rebuilds the project window's trees from the project model.
    std::function<void()> updateProjectViews;
    std::function<void()> saveActiveDocument;
    // The hits of the search text in an open scheme, elements and dictionary rows.
    std::function<FindHitSet(const std::string& fileName, const std::string& text, bool wholeWord)> collectDocumentHits;
    // Shows a hit in its scheme: an element (after closing the scheme's dictionary window) or a dictionary row.
    std::function<void(const std::string& fileName, const FindHit& hit)> showFindHit;
    // Searches every file of the project, writing the hits into the output window's find tab.
    std::function<void(const std::string& text, bool wholeWord)> findInProject;
    // The find dialog; true when "Найти далее" ended it. Without it the dialog "Найти" is shown.
    std::function<bool(FindSettings&)> askFind;
    // The cross-reference window, its references of the project collected; null when they cannot be.
    std::function<std::unique_ptr<QWidget>(QWidget* owner)> createCrossReferences;
    PlatformChangeServices platformChange;
};

// Where the commands write and keep their settings, and the window that owns their dialogs.
struct ProjectCommandContext {
    ProjectOutput& output;
    ui::ApplicationProfile& profile;
    QWidget* window = nullptr;
    CMainFrame* frame = nullptr;
};

class ProjectCommands : public ui::CommandTarget {
public:
    // Over the frame's output window, profile and platform toolbar.
    ProjectCommands(CProjectManager& manager, CMainFrame& frame, ProjectCommandServices services = {});
    ProjectCommands(CProjectManager& manager, ProjectCommandContext context, ProjectCommandServices services = {});
    ~ProjectCommands() override;

    // The structure tree's command on a unit: "Транслировать" translates that program; false for a command it
    // does not carry out.
    bool RunUnitCommand(std::uint32_t id, const UnitKey& unit);
    bool TranslateActiveProgram(int checkFlag);
    bool TranslateFile(const std::string& programName, int checkFlag);
    bool TranslateProject(int checkFlag);
    bool CheckDictionaries();
    void Find();
    void FindNext();
    void ShowCrossReferences();
    // The property sheet in edit mode, opened on the page given; true on OK.
    bool ShowProjectProperties(int startPage = 0);
    int GetShowOverloadFunc();
    void SetShowOverloadFunc(int value);

    QWidget* GetCrossReferences() const { return crossReferences_; }

private:
    void RegisterCommands();
    ProjectCommands(CProjectManager& manager, std::unique_ptr<ProjectOutput> output, CMainFrame& frame,
                    ProjectCommandServices services);
    bool IsProjectOpen() const;
    bool IsActiveProgram() const;
    void CloseCrossReferences();
    bool IsCrossReferencesOpen() const;

    CProjectManager& manager_;
    std::unique_ptr<ProjectOutput> ownOutput_;
    ProjectCommandContext context_;
    ProjectCommandServices services_;
    ProjectTranslation translation_;
    // The hit "Найти далее" showed last, with its file.
    std::optional<std::pair<std::string, FindHit>> lastHit_;
    // Owned by the owner window (without one, by nobody until it is closed), and gone once closed.
    QPointer<QWidget> crossReferences_;
    int showOverloadFunc_ = 0;
};

} // namespace studio
