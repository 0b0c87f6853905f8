/*
 * Carries out the project's translate, find, cross-reference and properties commands. The
 * constructor registers a handler and a state for each command; the handlers pass translation and
 * dictionary checks to the translation object and reach editors and windows through the optional
 * services. Find and FindNext share their settings through the profile, so these must be written
 * before a search begins. The last hit and the cross-reference window are remembered between
 * commands.
 */
#include "studio/project/dialogs/ProjectCommands.h"

#include "platform/ui/ApplicationProfile.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/widgets/ScreenFit.h"
#include "platform/ui/widgets/WaitCursor.h"
#include "platform/win/CodePage.h"
#include "studio/project/CProjectManager.h"
#include "studio/project/ProjectCommandTexts.h"
#include "studio/project/ProjectTexts.h"
#include "studio/project/dialogs/CDlgProjectProperty.h"
#include "studio/project/dialogs/OutputWindowAdapter.h"
#include "studio/shell/CMainFrame.h"
#include "studio/shell/COutputComponent.h"
#include "studio/shell/CommandIds.h"
#include "studio/shell/WindowsFormat.h"
#include "studio/shell/dialogs/CDlgFind.h"

namespace studio {

namespace {

constexpr const char* OverloadSection = "OverloadFunc";
constexpr const char* OverloadEntry = "ShowOverloadFunc";

} // namespace

// Wraps the frame's output component in an adapter and hands it to the next constructor, which
// takes over its ownership.
ProjectCommands::ProjectCommands(CProjectManager& manager, CMainFrame& frame, ProjectCommandServices services)
    : ProjectCommands(manager, std::make_unique<OutputWindowAdapter>(*frame.GetOutputComponent()), frame,
                      std::move(services)) {}

ProjectCommands::ProjectCommands(CProjectManager& manager, std::unique_ptr<ProjectOutput> output, CMainFrame& frame,
                                 ProjectCommandServices services)
    : ProjectCommands(manager, ProjectCommandContext{*output, frame.GetProfile(), &frame, &frame},
                      std::move(services)) {
    // The context already refers to the output. Moving the unique_ptr leaves the object at its
    // address, so that reference stays valid, and ownOutput_ keeps it alive.
    ownOutput_ = std::move(output);
}

// The translation is built from context_ and services_, so both must be declared before it in the
// class. The parameters are already moved from or copied by then, which is why the members are
// used here.
ProjectCommands::ProjectCommands(CProjectManager& manager, ProjectCommandContext context,
                                 ProjectCommandServices services)
    : manager_(manager), context_(context), services_(std::move(services)),
      translation_(manager, context_.output, services_.translation) {
    // A callback supplied by the caller is kept. Otherwise a platform change closes the window
    // this object opened; the lambda holds this object's address.
    if (!services_.platformChange.closeCrossReferences)
        services_.platformChange.closeCrossReferences = [this] { CloseCrossReferences(); };
    RegisterCommands();
}

ProjectCommands::~ProjectCommands() = default;

bool ProjectCommands::IsProjectOpen() const {
    return manager_.IsProjectOpen();
}

// A program translates from its own window, a scheme's or a text's; procedures and functions only with the
// programs that call them.
bool ProjectCommands::IsActiveProgram() const {
    const std::optional<ActiveProgram> active = services_.activeProgram ? services_.activeProgram() : std::nullopt;
    return active &&
           (active->frameState.documentKind == FbdDocument || active->frameState.documentKind == TextDocument) &&
           active->frameState.unitKind == FrameState::Program;
}

void ProjectCommands::RegisterCommands() {
    // The state shared by commands that need nothing but an open project, so they stay available
    // while debugging, unlike the two translations.
    const auto whileOpen = [this] { return ui::CommandState{IsProjectOpen(), false}; };
    // The check flag is read from the project's values when the command runs, so a change made in
    // the properties counts at the next translation.
    Handle(
        CommandId::TranslateFile, [this] { TranslateActiveProgram(manager_.Values().variableControl); },
        [this] {
            return ui::CommandState{IsProjectOpen() && !manager_.IsDebugging() && IsActiveProgram(), false};
        });
    Handle(
        CommandId::TranslateProject,
        [this] {
            // The output window takes no clicks while the project translates.
            COutputComponent* output = context_.frame ? context_.frame->GetOutputComponent() : nullptr;
            // Without a frame there is no output window to lock, and the translation runs all the
            // same.
            if (output)
                output->setEnabled(false);
            TranslateProject(manager_.Values().variableControl);
            if (output)
                output->setEnabled(true);
        },
        [this] {
            return ui::CommandState{IsProjectOpen() && !manager_.IsDebugging(), false};
        });
    Handle(
        CommandId::CrossReferences, [this] { ShowCrossReferences(); },
        [this] {
            return ui::CommandState{IsProjectOpen(), IsCrossReferencesOpen()};
        });
    Handle(
        CommandId::CheckDictionaries, [this] { CheckDictionaries(); }, whileOpen);
    Handle(
        CommandId::EditFind, [this] { Find(); }, whileOpen);
    Handle(
        CommandId::EditFindNext, [this] { FindNext(); }, whileOpen);
    Handle(
        CommandId::ProjectProperties, [this] { ShowProjectProperties(); }, whileOpen);
}

// The active program is fetched before the views are updated and its name is used for the
// translation. IsActiveProgram then asks the service again, so the decision rests on the state
// after the update.
bool ProjectCommands::TranslateActiveProgram(int checkFlag) {
    const std::optional<ActiveProgram> active = services_.activeProgram ? services_.activeProgram() : std::nullopt;
    if (!active)
        return false;
    if (services_.updateProjectViews)
        services_.updateProjectViews();
    if (!IsActiveProgram())
        return false;
    return TranslateFile(active->name, checkFlag);
}

// Answers whether the command was taken, not whether the translation succeeded: a program with
// errors still gives true, and any other command gives false.
bool ProjectCommands::RunUnitCommand(std::uint32_t id, const UnitKey& unit) {
    if (id != CommandId::TranslateFile) {
        return false;
    }
    TranslateFile(unit.name, manager_.Values().variableControl);
    return true;
}

bool ProjectCommands::TranslateFile(const std::string& programName, int checkFlag) {
    return translation_.TranslateFile(programName, checkFlag);
}

bool ProjectCommands::TranslateProject(int checkFlag) {
    return translation_.TranslateProject(checkFlag);
}

bool ProjectCommands::CheckDictionaries() {
    return translation_.CheckDictionaries();
}

void ProjectCommands::Find() {
    FindSettings settings = FindSettings::Read(context_.profile);
    bool search = false;
    // When set, this callback takes the place of the dialog and edits the settings directly.
    if (services_.askFind) {
        search = services_.askFind(settings);
    } else {
        // The editor's find dialog, with no view: it only asks.
        CDlgFind dialog(context_.profile, {}, context_.window);
        // The dialog works with ANSI text and the settings with UTF-8, so the text is converted on
        // the way in and again on the way out.
        dialog.searchText = win::Utf8ToAnsi(settings.findWhat);
        dialog.matchCase = settings.matchCase != 0;
        dialog.wholeWord = settings.wholeWord != 0;
        dialog.direction = settings.direction;
        // Both choices come from inProject alone, so they cannot be set together: a profile with
        // inFile 1 and inProject 1 opens the dialog on the project.
        dialog.inFile = settings.inProject == 0;
        dialog.inProject = settings.inProject != 0;
        search = dialog.Run();
        settings.findWhat = win::AnsiToUtf8(dialog.searchText);
        settings.wholeWord = dialog.wholeWord ? 1 : 0;
        settings.direction = dialog.direction;
        settings.inFile = dialog.inFile ? 1 : 0;
        settings.inProject = dialog.inProject ? 1 : 0;
    }
    // Written before searching: "В  файле" searches with the settings just chosen.
    settings.Write(context_.profile);
    // The write above has already happened, so a cancelled dialog also keeps its settings and only
    // the search is left out.
    if (!search)
        return;
    // The project search gets its text and whole-word choice as arguments, while FindNext reads
    // them back from the profile.
    if (settings.inProject != 0) {
        if (services_.findInProject)
            services_.findInProject(settings.findWhat, settings.wholeWord != 0);
    } else {
        FindNext();
    }
}

void ProjectCommands::FindNext() {
    const std::optional<ActiveProgram> active = services_.activeProgram ? services_.activeProgram() : std::nullopt;
    // A negative index means that the active file does not belong to the project, and then nothing
    // is searched.
    if (!active || manager_.GetModel().FindFile(active->fileName) < 0)
        return;
    // Done before the document kind is checked, so a text document is saved too. The hits below
    // are requested by file name.
    if (services_.saveActiveDocument)
        services_.saveActiveDocument();
    // A text view searches itself.
    if (active->frameState.documentKind != FbdDocument)
        return;
    // Read afresh each time, so a search text set meanwhile by the text editor's find is used here
    // as well.
    const FindSettings settings = FindSettings::Read(context_.profile);
    if (settings.findWhat.empty())
        return;
    const FindHitSet hits =
        services_.collectDocumentHits
            ? services_.collectDocumentHits(active->fileName, settings.findWhat, settings.wholeWord != 0)
            : FindHitSet{};
    // The previous hit counts only in the file it was found in; after a change of document the
    // search starts without one.
    std::optional<FindHit> last;
    if (lastHit_ && lastHit_->first == active->fileName)
        last = lastHit_->second;
    // The last argument asks for the backward search: a stored direction of 0 passes true, and 1
    // passes false.
    const std::optional<FindHit> next = NextFindHit(hits, last, settings.direction == 0);
    if (!next) {
        // Forgetting the hit lets the next call start over instead of failing again from the same
        // place.
        lastHit_.reset();
        ui::GetMessageService().Show(FormatWindowsText(project_texts::NotFound, settings.findWhat),
                                     ShellTexts::ApplicationTitle, ui::MessageIcon::Information);
        return;
    }
    lastHit_ = std::make_pair(active->fileName, *next);
    if (services_.showFindHit)
        services_.showFindHit(active->fileName, *next);
}

// The pointer clears itself when Qt destroys the window. A minimized window still counts as
// visible, so it is open here too.
bool ProjectCommands::IsCrossReferencesOpen() const {
    return crossReferences_ && crossReferences_->isVisible();
}

void ProjectCommands::ShowCrossReferences() {
    const ui::WaitCursor wait;
    // With a window open the command toggles it: a minimized one is restored and activated, a
    // shown one is minimized.
    if (IsCrossReferencesOpen()) {
        if (crossReferences_->isMinimized()) {
            crossReferences_->showNormal();
            crossReferences_->activateWindow();
        } else {
            crossReferences_->showMinimized();
        }
        return;
    }
    if (!services_.createCrossReferences)
        return;
    std::unique_ptr<QWidget> window = services_.createCrossReferences(context_.window);
    if (!window)
        return;
    // The owner window holds it from here on; closed, it goes, and the command opens a new one on the project as
    // it is then.
    window->setParent(context_.window, Qt::Window | Qt::WindowStaysOnTopHint);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(project_texts::CrossReferencesTitle);
    window->move(0, 0);
    window->resize(ui::FitOnScreen({1026, 430}, context_.window));
    window->show();
    // Ownership now lies with Qt, through the parent and the delete-on-close attribute. Keeping it
    // in the unique_ptr would delete the window a second time.
    crossReferences_ = window.release();
}

void ProjectCommands::CloseCrossReferences() {
    if (QWidget* window = crossReferences_.data()) {
        // Cleared before closing, because Qt deletes a closed window only later; until then the
        // command would still hold a pointer to it.
        crossReferences_ = nullptr;
        window->close();
    }
}

// Runs the sheet on the open project, with no new-project settings to fill. A cancelled sheet
// gives false and leaves the frame's boxes alone.
bool ProjectCommands::ShowProjectProperties(int startPage) {
    CDlgProjectProperty sheet(CDlgProjectProperty::EditMode, manager_, nullptr, services_.platformChange,
                              context_.window);
    sheet.SetStartPage(startPage);
    if (sheet.exec() != QDialog::Accepted)
        return false;
    // After acceptance the frame's boxes are refilled from the manager's values, since the sheet
    // may have changed them. Without a frame this step is skipped and the result is still true.
    if (CMainFrame* frame = context_.frame) {
        const ProjectValues& values = manager_.Values();
        frame->ShowCycleTimeCombo(values.cycleTime);
        frame->ShowStepTimeCombo(values.stepTime);
        frame->ShowCycleCounterCombo(0, values.cycleCount);
        frame->UpdatePlatformComboItems();
    }
    return true;
}

int ProjectCommands::GetShowOverloadFunc() {
    // The profile is read on every call, so the member merely mirrors the stored value, with 0 as
    // the default.
    showOverloadFunc_ = context_.profile.GetProfileInt(OverloadSection, OverloadEntry, 0);
    return showOverloadFunc_;
}

void ProjectCommands::SetShowOverloadFunc(int value) {
    context_.profile.WriteProfileInt(OverloadSection, OverloadEntry, value);
    showOverloadFunc_ = value;
}

} // namespace studio
