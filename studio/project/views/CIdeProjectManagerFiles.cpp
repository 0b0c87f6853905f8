// The file commands of the project manager: new, added, opened, saved, closed and removed program files, the
// places of errors and the properties dialogs.

#include "common/PrintfText.h"
#include "common/WindowsPath.h"
#include "platform/ui/MessageService.h"
#include "studio/project/ProjectFileNameRule.h"
#include "studio/project/views/CIdeProjectManager.h"
#include "studio/project/views/ProjectWindowTexts.h"
#include "studio/shell/CErrorInfo.h"
#include "studio/shell/CMainFrame.h"
#include "studio/shell/COutputComponent.h"
#include "studio/shell/CVLTarget.h"
#include "studio/shell/NameFunctions.h"
#include "studio/shell/dialogs/NewModuleName.h"

#include <filesystem>

namespace studio {

namespace texts = project_window_texts;
namespace fs = std::filesystem;

namespace {

constexpr std::int32_t TranslationTab = 1;

// Most messages here need only an OK under the application's title, so caption and icon have
// defaults; questions call the message service directly because they need its answer.
void Tell(const std::string& text, const char* caption = ShellTexts::ApplicationTitle,
          ui::MessageIcon icon = ui::MessageIcon::None) {
    ui::GetMessageService().Show(text, caption, icon);
}

// The saves write their messages below each other in the translation tab.
void BeginTranslationOutput(COutputComponent* output) {
    if (output != nullptr) {
        output->ClearTabs(TranslationTab);
        output->SetAppendMode(TranslationTab);
    }
}

// Pairs with BeginTranslationOutput. Each save that begins output must also end it, or the tab
// stays in append mode. Like its partner, it accepts a null output and does nothing.
void EndTranslationOutput(COutputComponent* output) {
    if (output != nullptr) {
        output->ResetAppendMode(TranslationTab);
    }
}

// A program file's extension decides its editor, whichever way it is opened and whatever kind that way
// suggests; a name of no known extension keeps the kind given.
FrameState WithKindOfFile(const std::string& fileName, FrameState state) {
    if (const std::int32_t kind = CProjectManager::GetFileKind(fileName); kind != 0) {
        state.documentKind = kind;
    }
    return state;
}

// The folders are compared as places on disk, not as text, so two spellings of one folder count as
// the same. When either cannot be examined, the error overload gives false, and the folder is
// treated as a different one.
bool SameFolder(const fs::path& left, const fs::path& right) {
    std::error_code error;
    return fs::equivalent(left, right, error);
}

} // namespace

// Builds the path from the project folder without testing that a project is open, so that is up to
// the caller.
std::string CIdeProjectManager::FilePath(const std::string& fileName) const {
    return common::FindPathIgnoringCase(project_->GetProjectFolder() + "/" + fileName);
}

// The plain-name test comes first, so a name that fails it is never looked up on disk. A folder by
// that name does not count, and a disk error is reported as false instead of being thrown.
bool CIdeProjectManager::FileExists(const std::string& fileName) const {
    std::error_code error;
    return common::IsPlainFileName(fileName) && fs::is_regular_file(FilePath(fileName), error);
}

bool CIdeProjectManager::HasFile(const std::string& fileName) const {
    return IsProjectOpen() && project_->GetModel().FindFile(fileName) >= 0;
}

std::vector<std::string> CIdeProjectManager::GetFileNames() const {
    return IsProjectOpen() ? project_->GetModel().GetFileNames() : std::vector<std::string>();
}

// Null has three causes that callers cannot tell apart: no open project, a name the model does not
// hold, or a file that has no document at present.
CProgramDoc* CIdeProjectManager::FindDocument(const std::string& fileName) const {
    return IsProjectOpen() ? project_->GetModel().GetFileDocument(fileName) : nullptr;
}

CProgramDoc* CIdeProjectManager::GetActiveProgramDoc() const {
    return documents_ == nullptr ? nullptr : documents_->GetActiveProgramDoc();
}

// The entry is found by the document's address, not by its name. An active document that no
// project file holds therefore gives null, as does a closed project.
ProjectFileEntry* CIdeProjectManager::GetActiveFileEntry() const {
    const CProgramDoc* active = GetActiveProgramDoc();
    if (!IsProjectOpen() || active == nullptr) {
        return nullptr;
    }
    for (const auto& file : project_->GetModel().GetFiles()) {
        if (file->document == active) {
            return file.get();
        }
    }
    return nullptr;
}

namespace {

// The values are filled in by position, so their order must follow the members of
// FilePageSettings: left, top, right, bottom, then orientation and format.
FilePageSettings PageSettingsOf(const ProjectFileEntry& entry) {
    return {entry.leftMargin, entry.topMargin, entry.rightMargin, entry.bottomMargin, entry.orientation, entry.format};
}

} // namespace

bool CIdeProjectManager::GetActivePageSettings(FilePageSettings& settings) const {
    const ProjectFileEntry* entry = GetActiveFileEntry();
    if (entry == nullptr) {
        return false;
    }
    settings = PageSettingsOf(*entry);
    return true;
}

// Works from the entry, so the file need not be open in an editor. A closed project takes the same
// path as an unknown name, index -1, and leaves the settings untouched.
bool CIdeProjectManager::GetFilePageSettings(const std::string& fileName, FilePageSettings& settings) const {
    const int index = IsProjectOpen() ? project_->GetModel().FindFile(fileName) : -1;
    if (index < 0) {
        return false;
    }
    settings = PageSettingsOf(*project_->GetModel().GetFiles()[static_cast<std::size_t>(index)]);
    return true;
}

// The entry is changed first and the project file written at once. False can therefore mean that
// no project file is active, or that the write failed while the entry already holds the new
// values.
bool CIdeProjectManager::StoreActivePageSettings(const FilePageSettings& settings) {
    ProjectFileEntry* entry = GetActiveFileEntry();
    if (entry == nullptr) {
        return false;
    }
    entry->leftMargin = settings.left;
    entry->topMargin = settings.top;
    entry->rightMargin = settings.right;
    entry->bottomMargin = settings.bottom;
    entry->orientation = settings.orientation;
    entry->format = settings.format;
    return WriteProjectFile();
}

// The pointer is only compared, never followed. Clearing it keeps FindDocument and
// GetActiveFileEntry from handing out a document that is gone.
void CIdeProjectManager::DocumentClosed(CProgramDoc* document) {
    for (const auto& file : GetModel().GetFiles()) {
        if (file->document == document) {
            file->document = nullptr;
        }
    }
}

void CIdeProjectManager::OnDocumentEvent(DocumentEvent event, CProgramDoc& document) {
    if (!IsProjectOpen()) {
        return;
    }
    if (event == DocumentEvent::Closed) {
        // Only the document that the entry of that name holds counts here. A document saved under
        // a name whose entry holds another document, or none, rebuilds nothing.
        DocumentClosed(&document);
    } else if (event == DocumentEvent::Saved && GetModel().GetFileDocument(document.GetFileName()) == &document) {
        // A saved program may bring units in or take them out: the trees show them as the file now has them.
        RebuildUnitsAndRefresh(1);
    }
}

// Each refused name leads back to the dialog through continue, so the user can choose again.
// Cancelling returns true, since nothing went wrong; false is kept for a closed project, an
// unusable kind or a file that could not be created.
bool CIdeProjectManager::NewFile(const FrameState&) {
    if (!IsProjectOpen()) {
        return false;
    }
    const std::string& folder = project_->GetProjectFolder();
    for (;;) {
        const std::optional<NewFileChoice> choice = dialogs_.chooseNewFile(folder);
        if (!choice) {
            return true;
        }
        const std::string& name = choice->fileName;
        // A name already in the project is refused outright, while one that lies only on disk may
        // be replaced after a question. The project test must come first, or the file of an
        // existing entry could be deleted.
        if (HasFile(name)) {
            Tell(common::PrintfText(texts::AlreadyInProject, name.c_str()));
            continue;
        }
        if (FileExists(name)) {
            if (ui::GetMessageService().Show(common::PrintfText(texts::OverwriteOnDisk, name.c_str()),
                                             ShellTexts::ApplicationTitle, ui::MessageIcon::Question,
                                             ui::MessageButtons::YesNo) != ui::MessageAnswer::Yes) {
                continue;
            }
            std::error_code error;
            // The call also gives false when there was nothing to remove, so the loop goes on only
            // when a file was really deleted.
            if (!fs::remove(FilePath(name), error)) {
                Tell(texts::DeleteFailed);
                continue;
            }
        }
        // The kind is used as an index into ModuleKinds, so it is checked against both ends before
        // the lookup.
        if (choice->kind < 0 || static_cast<std::size_t>(choice->kind) >= ModuleKinds().size()) {
            return false;
        }
        const ModuleKind& kind = ModuleKinds()[choice->kind];
        const FrameState state{kind.language, kind.unitKind, 0};
        // Asked before the file is created, so a kind without an editor template leaves no new
        // file and no entry behind.
        if (documents_ == nullptr || !documents_->HasTemplate(state.documentKind)) {
            return false;
        }
        // A new scheme is a store of empty tables with the unit's kind, not an empty file.
        if (!documents_->CreateEmptyFile(folder + "/" + name, state)) {
            return false;
        }
        // The file has to exist by now, because OpenDocument refuses a name that is not on disk.
        // The entry is added before the opening so that the document can be attached to it.
        project_->AddFileEntry(name, state);
        OpenDocument(name, state, true);
        RebuildUnitsAndRefresh(1);
        return true;
    }
}

// Each chosen name is handled by itself: a missing file gives a message and the loop goes on to
// the next. True means the choice was carried through, not that each file was opened.
bool CIdeProjectManager::OpenFiles(const FrameState&) {
    if (!IsProjectOpen()) {
        return false;
    }
    const auto chosen = ChooseFilesToAdd();
    if (!chosen) {
        return false;
    }
    for (const std::string& name : chosen->first) {
        if (!FileExists(name)) {
            Tell(common::PrintfText(texts::CannotOpen, name.c_str()));
        } else if (FindDocument(name) != nullptr) {
            // Without a place, GoToError just brings the open document's window to the front.
            GoToError(name, nullptr);
        } else if (CProgramDoc* document = OpenDocument(name, chosen->second, true)) {
            if (!HasFile(name)) {
                // The entry is added only once the document is open, and takes the document's own
                // state, whose kind OpenDocument has already set from the extension.
                project_->AddFileEntry(name, document->GetFrameState());
            }
            // OpenDocument attached the document too, but for a new file that happened before the
            // entry was there, so it is done again.
            GetModel().SetFileDocument(name, document);
            GetModel().RebuildUnits(1);
        }
    }
    UpdateProjectViews();
    return true;
}

bool CIdeProjectManager::AskReplace(const char* question, const std::string& name) const {
    return ui::GetMessageService().Show(common::PrintfText(question, name.c_str()), texts::Warning,
                                        ui::MessageIcon::Exclamation,
                                        ui::MessageButtons::YesNo) == ui::MessageAnswer::Yes;
}

// False means the user declined a replacement; true means only that a copy was attempted. A name
// in the project and a name that is only on disk get different questions, and a name found in
// neither place is copied without one.
bool CIdeProjectManager::CopyIntoProject(const std::string& path) {
    const std::string name = fs::path(path).filename().string();
    if (HasFile(name)) {
        if (!AskReplace(texts::ReplaceInProject, name)) {
            return false;
        }
        if (CProgramDoc* document = FindDocument(name)) {
            // The document is closed without offering to save, because its file is about to be
            // overwritten by the chosen one.
            CloseDocument(name, {FrameState::CloseAllWindows, document->GetFrameState().unitKind, 0}, false);
        }
    } else if (FileExists(name) && !AskReplace(texts::ReplaceOnDisk, name)) {
        return false;
    }
    // An existing file is overwritten under the path FilePath finds for it; only a new name is
    // joined to the folder directly.
    const std::string target = FileExists(name) ? FilePath(name) : project_->GetProjectFolder() + "/" + name;
    std::error_code error;
    // Without overwrite_existing, a target that is already there would make the copy fail. With
    // the error argument, a failure does not throw.
    fs::copy_file(path, target, fs::copy_options::overwrite_existing, error);
    // A failed copy leaves no file by that name, which the caller then reports as missing.
    return true;
}

// Gives nothing when the user cancels or declines to take files from outside the folder. If all
// names were bad, the result is still a pair, with an empty list, and OpenFiles then simply has
// nothing to open.
std::optional<std::pair<std::vector<std::string>, FrameState>> CIdeProjectManager::ChooseFilesToAdd() {
    const std::string& folder = project_->GetProjectFolder();
    const std::optional<ChosenFiles> chosen = dialogs_.chooseFilesToAdd(folder);
    if (!chosen) {
        return std::nullopt;
    }
    // The dialog's filter gives only a first guess at the kind; OpenDocument replaces it when the
    // extension is a known one.
    const FrameState state{chosen->filter == 1 ? TextDocument : FbdDocument, FrameState::Program, 0};
    std::vector<std::string> valid;
    bool outside = false;
    for (const std::string& path : chosen->paths) {
        if (!IsValidProjectFileName(fs::path(path).filename().string())) {
            Tell(texts::BadName, ShellTexts::ApplicationTitle, ui::MessageIcon::Exclamation);
            continue;
        }
        valid.push_back(path);
        // One outside file is enough for the question, which is asked once for the whole choice
        // before anything is copied.
        outside = outside || !SameFolder(fs::path(path).parent_path(), folder);
    }
    if (outside && ui::GetMessageService().Show(texts::OutsideFolder, texts::Attention, ui::MessageIcon::Exclamation,
                                                ui::MessageButtons::YesNo) != ui::MessageAnswer::Yes) {
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (const std::string& path : valid) {
        const std::string name = fs::path(path).filename().string();
        const bool inFolder = SameFolder(fs::path(path).parent_path(), folder);
        // A file in the folder is taken as it lies, with a question only if the project has it
        // already. For example, a file lying there but not yet in the project is accepted
        // silently, while one from another folder goes through CopyIntoProject, which asks its own
        // questions.
        const bool taken =
            inFolder ? !HasFile(name) || AskReplace(texts::ReplaceInProject, name) : CopyIntoProject(path);
        if (taken) {
            names.push_back(name);
        }
    }
    return std::make_pair(std::move(names), state);
}

// Null means that nothing was opened; a missing file is also reported to the user. On success the
// document has the state given, corrected by the extension, and is attached to the file's entry.
CProgramDoc* CIdeProjectManager::OpenDocument(const std::string& fileName, const FrameState& given, bool activate) {
    if (fileName.empty() || !IsProjectOpen()) {
        return nullptr;
    }
    const FrameState state = WithKindOfFile(fileName, given);
    if (!FileExists(fileName)) {
        Tell(common::PrintfText(texts::CannotOpen, fileName.c_str()));
        return nullptr;
    }
    // A file has one document at most: if it is already open, that document gets the new state and
    // is returned, and the activate flag alone decides whether its window comes forward.
    if (CProgramDoc* open = FindDocument(fileName)) {
        open->SetFrameState(state);
        if (activate) {
            open->ActivateFrame();
        }
        return open;
    }
    // A file opened already by its path (File > Open) becomes the project's document.
    CProgramDoc* opened =
        documents_ == nullptr ? nullptr : documents_->OpenDocument(FilePath(fileName), state, activate);
    if (opened == nullptr) {
        return nullptr;
    }
    opened->SetFrameState(state);
    GetModel().SetFileDocument(fileName, opened);
    if (activate) {
        opened->ActivateFrame();
    }
    return opened;
}

CProgramDoc* CIdeProjectManager::OpenDocumentAtLine(const std::string& fileName, const FrameState& state,
                                                    std::int32_t line) {
    CProgramDoc* document = OpenDocument(fileName, state, true);
    if (document != nullptr) {
        if (state.documentKind == TextDocument) {
            document->GoToLine(line);
        }
        document->ActivateFrame();
    }
    return document;
}

// An empty name means the active document, closed with its own state, and the state passed in is
// then ignored. With ask set, the user can stop the closing by refusing in SaveModified; without
// it, no question is put here.
bool CIdeProjectManager::CloseDocument(const std::string& requested, const FrameState& requestedState, bool ask) {
    if (!IsProjectOpen()) {
        return false;
    }
    CProgramDoc* document = requested.empty() ? GetActiveProgramDoc() : FindDocument(requested);
    if (document == nullptr) {
        return false;
    }
    const FrameState state = requested.empty() ? document->GetFrameState() : requestedState;
    if (ask && !document->SaveModified()) {
        return false;
    }
    document->SetFrameState(state);
    return documents_->CloseDocument(*document, state, false);
}

// Works in two passes. The first offers to save each open document and closes none, so if the user
// refuses at the third of three, all three are still open. The second closes them without asking
// again.
bool CIdeProjectManager::CloseAllDocuments() {
    for (const auto& file : GetModel().GetFiles()) {
        if (file->document != nullptr && !file->document->SaveModified()) {
            return false;
        }
    }
    for (const auto& file : GetModel().GetFiles()) {
        if (file->document != nullptr &&
            !CloseDocument(file->name, {FrameState::CloseAllWindows, file->frameState.unitKind, 0}, false)) {
            return false;
        }
    }
    return true;
}

bool CIdeProjectManager::RemoveFile(const std::string& fileName) {
    if (ui::GetMessageService().Show(common::PrintfText(texts::RemoveQuestion, fileName.c_str()),
                                     ShellTexts::ApplicationTitle, ui::MessageIcon::Question,
                                     ui::MessageButtons::YesNo) != ui::MessageAnswer::Yes) {
        return false;
    }
    // The document is closed while the entry still exists, since CloseDocument finds it through
    // the model. If the user stops the closing, the file stays in the project.
    if (CProgramDoc* document = FindDocument(fileName)) {
        const FrameState state = document->GetFrameState();
        if (!CloseDocument(fileName, {FrameState::CloseAllWindows, state.unitKind, state.category}, true)) {
            return false;
        }
        SetModified(true);
    }
    if (!GetModel().RemoveFile(fileName)) {
        return false;
    }
    SetModified(true);
    UpdateProjectViews();
    return true;
}

bool CIdeProjectManager::SaveActiveDocument() {
    if (!IsProjectOpen()) {
        return false;
    }
    BeginTranslationOutput(Output());
    CProgramDoc* document = GetActiveProgramDoc();
    // An unmodified document counts as saved without being written. With no active document the
    // result is false.
    const bool saved = document != nullptr && (!document->IsModified() || document->Save(0));
    EndTranslationOutput(Output());
    if (document != nullptr && document->IsModified()) {
        GetModel().RebuildUnits(1);
    }
    return saved;
}

// A failed save does not stop the others; it only makes the final result false. All documents are
// saved between one begin and one end of the output, so the messages of each remain readable.
bool CIdeProjectManager::SaveAll(int checkFlag) {
    if (!IsProjectOpen()) {
        return false;
    }
    BeginTranslationOutput(Output());
    bool saved = true;
    for (const auto& file : GetModel().GetFiles()) {
        if (file->document != nullptr && file->document->IsModified() && !file->document->Save(checkFlag)) {
            saved = false;
        }
    }
    // The write stands to the left of the && so that the project file is written even when a
    // document could not be saved.
    saved = project_->WriteProjectFile(checkFlag) && saved;
    EndTranslationOutput(Output());
    return saved;
}

bool CIdeProjectManager::SaveActiveDocumentAs() {
    if (!IsProjectOpen()) {
        return false;
    }
    CProgramDoc* document = GetActiveProgramDoc();
    if (document == nullptr) {
        Tell(texts::SaveFailed);
        return false;
    }
    // Filter 1 stands for text files here, the same meaning ChooseFilesToAdd gives it.
    const int filter = document->GetFrameState().documentKind == TextDocument ? 1 : 0;
    const std::optional<std::string> path = dialogs_.chooseSaveAsPath(project_->GetProjectFolder(), filter);
    if (!path) {
        return false;
    }
    // Only the last part of the path is checked against the naming rule; the folder the user
    // picked is not tested.
    if (!IsValidProjectFileName(fs::path(*path).filename().string())) {
        Tell(texts::BadName, ShellTexts::ApplicationTitle, ui::MessageIcon::Exclamation);
        return false;
    }
    return document->SaveAs(*path);
}

// Opens the window for the category in the state, with no item to go to. The file name plays no
// part.
void CIdeProjectManager::OpenDictionaryWindow(const std::string&, const FrameState& state) {
    if (dictionaryWindow_) {
        dictionaryWindow_(state.category, std::nullopt);
    }
}

// Brings the user to a place in a file, opening the file if needed. With a null place it only
// activates the window. A name whose extension is neither the project's nor a known program's is
// ignored.
void CIdeProjectManager::GoToError(const std::string& fileName, const CErrorInfo* place) {
    if (!IsProjectOpen()) {
        return;
    }
    if (GetFileExtension(fileName) == "fbp") {
        // Errors in the project file lead to the dictionary window. For example, 321 with second
        // value 4 opens the project constants at 4, while any first value other than 320 or 321
        // does nothing.
        if (place != nullptr && (place->first == 320 || place->first == 321) && dictionaryWindow_) {
            dictionaryWindow_(place->first == 320 ? FrameState::ProjectVariables : FrameState::ProjectConstants,
                              place->second);
        }
        return;
    }
    const std::int32_t kind = CProjectManager::GetFileKind(fileName);
    if (kind == 0) {
        return;
    }
    CProgramDoc* document = FindDocument(fileName);
    if (document == nullptr) {
        FrameState state = GetModel().GetFileFrameState(fileName);
        state.documentKind = kind;
        // Opened without activation, because the call to ActivateFrame below serves both new and
        // already open documents.
        document = OpenDocument(fileName, state, false);
    }
    if (document == nullptr) {
        return;
    }
    document->ActivateFrame();
    if (place == nullptr) {
        return;
    }
    // The pair is read according to the kind: in a text file the first value is a line, otherwise
    // 320 to 323 lead to a dictionary item and other values to an element. For example, 322 goes
    // to ShowDictionaryItem and 319 to ShowElement.
    if (kind == TextDocument) {
        document->GoToLine(place->first);
    } else if (place->first >= 320 && place->first <= 323) {
        document->ShowDictionaryItem(place->first, place->second);
    } else {
        document->ShowElement(place->first, place->second);
    }
}

// Fills in what the file and the program dialog share. Without a catalogue the platform keeps its
// default, and while debugging the request is read-only.
ProgramPropertiesRequest CIdeProjectManager::DescribeProject(const std::string& name, const FrameState& state) const {
    ProgramPropertiesRequest request;
    request.name = name;
    request.frameState = state;
    request.folder = project_->GetProjectFolder();
    if (const CVLTarget* catalogue = project_->GetEnvironment().catalogue) {
        request.platform = catalogue->GetDisplayName(&project_->GetTargetCode());
    }
    request.readOnly = IsDebugging();
    return request;
}

void CIdeProjectManager::ShowFileProperties(const std::string& fileName) {
    const ProjectFileEntry* file = GetModel().GetFileEntry(fileName);
    if (file == nullptr || !dialogs_.showProgramProperties) {
        return;
    }
    ProgramPropertiesRequest request = DescribeProject(file->name, file->frameState);
    request.fileMode = true;
    const std::optional<std::int32_t> unitKind = dialogs_.showProgramProperties(request);
    // Nothing is written when the dialog was cancelled, when the kind is unchanged or while
    // debugging.
    if (!unitKind || *unitKind == file->frameState.unitKind || IsDebugging()) {
        return;
    }
    FrameState changed = file->frameState;
    changed.unitKind = *unitKind;
    // The new kind goes into the entry first, then into an open document, which is saved with it,
    // and then into the project file. The units are rebuilt last, so that they are drawn from the
    // changed state.
    GetModel().SetFileFrameState(fileName, changed);
    if (CProgramDoc* document = FindDocument(fileName)) {
        document->SetFrameState(changed);
        document->Save(0);
    }
    SetModified(true);
    project_->WriteProjectFile(0);
    RebuildUnitsAndRefresh(1);
}

void CIdeProjectManager::ShowProgramProperties(const UnitKey& unit) {
    if (!dialogs_.showProgramProperties || GetModel().FindUnit(unit) < 0) {
        return;
    }
    ProgramPropertiesRequest request = DescribeProject(unit.fileName, unit.frameState);
    request.executionOrder = GetModel().GetProgramNumber(unit);
    // The answer is dropped: for a single unit the dialog only shows, and changes to the kind are
    // made through ShowFileProperties.
    dialogs_.showProgramProperties(request);
}

void CIdeProjectManager::ShowUnitOrFileProperties(const std::string& fileName) {
    const ProjectFileEntry* file = GetModel().GetFileEntry(fileName);
    if (file == nullptr) {
        return;
    }
    // The key a unit would have if it came straight from this file. If the model holds such a
    // unit, its program properties are shown, otherwise those of the file.
    const UnitKey unit{file->baseName, file->name, file->frameState, 0};
    if (GetModel().FindUnit(unit) >= 0) {
        ShowProgramProperties(unit);
    } else {
        ShowFileProperties(fileName);
    }
}

bool CIdeProjectManager::RunUnitCommand(std::uint32_t id, const UnitKey& unit) {
    // The handler is tested first, so without one the result is false and nothing is called.
    return unitCommands_ && unitCommands_(id, unit);
}

} // namespace studio
