/*
 * Moves the IDE between having no project and having one, asking the user before work could be
 * lost. Opening checks the file first, closes the current project, then takes the path, settles
 * the format version, reads the settings and only then sets isOpen_. Creating fills the same
 * values from a dialog and writes them out before the project counts as open. Closing runs its
 * vetoes first and clears the state last, because saving still needs the paths. Marking setters
 * record changes in modified_, which decides whether closing asks to save, so loading clears it at
 * the end.
 */
#include "studio/project/CProjectManager.h"

#include "common/PrintfText.h"
#include "platform/ui/MessageService.h"
#include "platform/win/AnsiCompare.h"
#include "platform/win/PrivateProfileDocument.h"
#include "studio/project/ProjectTexts.h"
#include "studio/project/TransactedProfileFile.h"
#include "studio/shell/FileFunctions.h"
#include "studio/shell/NameFunctions.h"

#include <algorithm>
#include <filesystem>

namespace studio {

namespace texts = project_texts;

CProjectManager::CProjectManager(ProjectEnvironment environment) : environment_(std::move(environment)) {
    Reset();
}

// Returns false in every case, so that a failed load can end with "return Reset()". The count of
// created projects and the collected unit lists are not touched.
bool CProjectManager::Reset() {
    fileVersion_ = 0;
    isOpen_ = false;
    modified_ = false;
    filePath_.clear();
    folder_.clear();
    fileName_.clear();
    title_.clear();
    profilePath_.clear();
    model_.Clear();
    model_.SetSource({}, nullptr);
    const ProjectValues kept = values_;
    // Starting from fresh values means that a field added to ProjectValues is cleared here unless
    // it is also copied back below.
    values_ = ProjectValues();
    // Debug timings, the stop-cursor flag and the grid survive a reset; every open reads them again.
    values_.handMode = kept.handMode;
    values_.stepMode = kept.stepMode;
    values_.cycleCountMode = kept.cycleCountMode;
    values_.cycleCount = kept.cycleCount;
    values_.stepTime = kept.stepTime;
    values_.cycleTime = kept.cycleTime;
    values_.debugStopRunCursor = kept.debugStopRunCursor;
    values_.showGrid = kept.showGrid;
    values_.attachToGrid = kept.attachToGrid;
    values_.verticalGridStep = kept.verticalGridStep;
    values_.horisontalGridStep = kept.horisontalGridStep;
    values_.gridColor = kept.gridColor;
    values_.dbCommon = ProjectValues::DefaultDbCommon();
    return false;
}

// Overload resolution prefers this to the template for strings. A change of case alone, such as
// "Plant" to "plant", is stored but does not mark the project modified.
void CProjectManager::SetKey(std::string& stored, const std::string& value) {
    if (CompareNoCase(stored, value) != 0) {
        modified_ = true;
    }
    stored = value;
}

// The low 16 bits of rtsAndOs are the m_rts part and the high 16 bits the m_os part: 0x00020001
// gives m_rts 1 and m_os 2. A difference in one part is enough to set targetChanged_, which then
// stays set until ClearTargetChanged.
void CProjectManager::SetTargetCode(std::uint32_t rtsAndOs, std::uint32_t version) {
    const VLTargetCode target{static_cast<std::uint16_t>(rtsAndOs & 0xFFFF), static_cast<std::uint16_t>(rtsAndOs >> 16),
                              version};
    if (target.m_rts != values_.target.m_rts || target.m_os != values_.target.m_os ||
        target.m_ver != values_.target.m_ver) {
        targetChanged_ = true;
        modified_ = true;
    }
    values_.target = target;
}

// Derives the other names from the path: "C:/work/plant.prj" gives the folder "C:/work", the title
// "plant" and the profile "C:/work/plant.kpf". A bare "plant.prj" has no folder and is refused,
// but by then the name fields are already overwritten, so LoadProject answers a refusal with
// Reset.
bool CProjectManager::SetProjectFilePath(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    const std::string old = filePath_;
    const std::filesystem::path split(path);
    filePath_ = path;
    folder_ = split.parent_path().string();
    fileName_ = split.filename().string();
    title_ = split.stem().string();
    if (folder_.empty() || fileName_.empty() || title_.empty()) {
        return false;
    }
    profilePath_ = folder_ + "/" + title_ + ".kpf";
    model_.SetSource(folder_, environment_.headers);
    if (CompareNoCase(old, path) != 0) {
        modified_ = true;
    }
    return true;
}

std::string CProjectManager::GetMainFrameTitle() const {
    return isOpen_ ? std::string(ShellTexts::ApplicationTitle) + " - " + filePath_ : ShellTexts::ApplicationTitle;
}

std::string CProjectManager::GetDefaultProjectName() const {
    // The count rises only when NewProject succeeds, so a cancelled dialog is offered the same
    // number again.
    return common::PrintfText(texts::DefaultName, createdCount_ + 1);
}

std::int32_t CProjectManager::GetFileKind(const std::string& fileName) {
    const std::string extension = GetFileExtension(fileName);
    if (extension == "dfb") {
        return FbdDocument;
    }
    return extension == "lg" ? TextDocument : 0;
}

void CProjectManager::AddFileEntry(const std::string& name, const FrameState& state) {
    model_.AddFile(name, state);
    modified_ = true;
}

void CProjectManager::ShowError(const std::string& text) const {
    ui::GetMessageService().Show(text, ShellTexts::ApplicationTitle, ui::MessageIcon::Error);
}

// True means that the caller may go on: nothing was modified, the save succeeded, or the user
// chose to drop the changes. A closed manager answers false, which is why CloseProject tests
// isOpen_ before it calls this.
bool CProjectManager::QuerySaveProject(int writeFlag) {
    if (!isOpen_) {
        return false;
    }
    if (!modified_) {
        return true;
    }
    switch (ui::GetMessageService().Show(texts::SaveQuestion, ShellTexts::ApplicationTitle,
                                         ui::MessageIcon::Exclamation, ui::MessageButtons::YesNoCancel)) {
    case ui::MessageAnswer::Cancel:
        return false;
    case ui::MessageAnswer::Yes:
        return WriteProjectFile(writeFlag);
    default:
        return true;
    }
}

bool CProjectManager::NewProject() {
    fileVersion_ = CurrentVersion;
    ProjectSettings settings;
    if (!environment_.askNewProjectSettings || !environment_.askNewProjectSettings(settings)) {
        return false;
    }
    modified_ = false;
    if (isOpen_ && !CloseProject()) {
        return false;
    }
    // Closing the previous project ran Reset, which set the version to 0, so it has to be set
    // again.
    fileVersion_ = CurrentVersion;
    SetProjectFilePath(settings.path);
    SetTargetCode(settings.targetRts | (static_cast<std::uint32_t>(settings.targetOs) << 16), settings.targetVersion);
    SetVariableControl(settings.variableControl);
    values_.verticalGridStep = 10;
    values_.horisontalGridStep = 10;
    values_.attachToGrid = 1;
    values_.showGrid = 1;
    SetDbPath(settings.dbPath);
    SetDbIp(settings.ip);
    SetDbPort(settings.port);
    SetHandMode(settings.handMode);
    SetStepMode(settings.stepMode);
    SetStepTime(settings.stepTime);
    SetCycleTime(settings.cycleTime);
    SetCycleCountMode(settings.cycleCountMode);
    SetCycleCount(settings.cycleCount);
    SetControllerIp(settings.ipController);
    SetControllerPort(settings.portController);
    SetRemoteDebug(settings.debugRemote);
    SetDebugContrStop(settings.debugContrStop);
    SetDebugInitEnvOnRun(settings.debugInitEnvOnRun);
    SetDebugAutoProgUpdate(settings.debugAutoProgUpdate);
    SetAutoStart(settings.autoStart);
    dictionaries_.Create();
    // isOpen_ is set only after the write succeeds; a failed write clears the names and values
    // filled in above.
    if (!WriteProjectFile(0)) {
        Reset();
        return false;
    }
    isOpen_ = true;
    ++createdCount_;
    modified_ = false;
    return true;
}

bool CProjectManager::AskConversion(const std::string& text) const {
    return ui::GetMessageService().Show(text, ShellTexts::ApplicationTitle, ui::MessageIcon::Question,
                                        ui::MessageButtons::YesNo) == ui::MessageAnswer::Yes;
}

// Takes an old file up to the current format in steps, each confirmed by the user. Version 2
// becomes 4 and then falls into the next branch, so it brings two questions and two conversions.
// Versions that no branch names, 7 among them, pass without a question.
bool CProjectManager::AcceptVersion(std::int32_t version, const TransactedProfileFile& file, bool& converted) {
    if (version >= 8) {
        ui::GetMessageService().Show(texts::TooNew, texts::CaptionVersion, ui::MessageIcon::Error);
        return false;
    }
    if (version == 2) {
        if (!AskConversion(common::PrintfText(texts::FormatV2, filePath_.c_str())) || !ConvertProjectV2(file)) {
            return false;
        }
        SaveProfile();
        version = 4;
        converted = true;
    }
    if (version == 4 || version == 5) {
        if (!AskConversion(common::PrintfText(texts::FormatOld, filePath_.c_str(), version, CurrentVersion)) ||
            !ConvertProjectV4V5(file)) {
            return false;
        }
        SaveProfile();
        converted = true;
    }
    // Version 6 needs no conversion of its own; setting converted makes LoadProject write the file
    // again after reading it.
    if (version == 6) {
        if (!AskConversion(common::PrintfText(texts::FormatOld, filePath_.c_str(), version, CurrentVersion))) {
            return false;
        }
        SaveProfile();
        converted = true;
    }
    return true;
}

bool CProjectManager::OpenProject(const std::string& requested) {
    std::string path = requested;
    if (path.empty()) {
        const std::optional<std::string> chosen =
            environment_.chooseProjectFile ? environment_.chooseProjectFile() : std::nullopt;
        if (!chosen) {
            return false;
        }
        path = *chosen;
    }
    if (!IsProjectFile(path)) {
        return false;
    }
    // Copied now because CloseProject clears filePath_ through Reset, and the path is needed below
    // to go back.
    const std::string previous = isOpen_ ? filePath_ : std::string();
    if (isOpen_ && !CloseProject()) {
        // Closing was refused or broken off, so the earlier project is still open; true here does
        // not mean that the requested one was loaded.
        return true;
    }
    if (LoadProject(path)) {
        return true;
    }
    if (!previous.empty()) {
        // Brings the earlier project back from disk, yet the answer stays false because the
        // requested one did not open.
        LoadProject(previous);
    }
    return false;
}

bool CProjectManager::IsProjectFile(const std::string& path) const {
    // With an error code, a path that cannot be examined counts as not being a regular file
    // instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        ShowError(common::PrintfText(texts::ProjectNotFound, path.c_str()));
        return false;
    }
    const std::optional<win::PrivateProfileDocument> document = win::PrivateProfileDocument::Load(path);
    if (document && document->StoredInUtf8()) {
        ShowError(common::PrintfText(texts::StoredInUtf8, path.c_str()));
        return false;
    }
    // Section names in profile files are not case-sensitive, so "[Project]" is accepted as well.
    const auto isProjectSection = [](std::string_view name) { return win::lstrcmpiA(name, "PROJECT") == 0; };
    if (!document || std::ranges::none_of(document->SectionNames(), isProjectSection)) {
        ShowError(common::PrintfText(texts::NotAProject, path.c_str()));
        return false;
    }
    return true;
}

bool CProjectManager::LoadProject(const std::string& path) {
    // The names must be set before the version check, because the questions and converters work on
    // filePath_ and folder_.
    if (!SetProjectFilePath(path)) {
        return Reset();
    }
    TransactedProfileFile file;
    file.Open(filePath_);
    std::int32_t version = file.GetInt("PROJECT", "version", 0);
    bool converted = false;
    if (!AcceptVersion(version, file, converted)) {
        return Reset();
    }
    if (!ReadProjectFile(file)) {
        return Reset();
    }
    // Written only after a successful read, since the file is produced from the values now held in
    // memory.
    if (converted) {
        version = CurrentVersion;
        WriteProjectFile(0);
    }
    isOpen_ = true;
    fileVersion_ = version;
    // Setting the path and adding file entries mark the project modified; without this a project
    // just opened would ask to be saved.
    modified_ = false;
    // The result is ignored on purpose of flow: a project without a readable profile still opens,
    // after a message.
    OpenProfile();
    model_.SetStructureChanged(false);
    return true;
}

// A closed manager counts as success, so callers need not check first. Debugging, saving and the
// open documents can each stop the close, and until Reset the project remains open.
bool CProjectManager::CloseProject() {
    if (!isOpen_) {
        return true;
    }
    model_.RebuildUnits(1);
    if (debugging_ &&
        ui::GetMessageService().Show(texts::LeaveDebugging, ShellTexts::ApplicationTitle, ui::MessageIcon::Question,
                                     ui::MessageButtons::YesNo) != ui::MessageAnswer::Yes) {
        return false;
    }
    if (!QuerySaveProject(0)) {
        return false;
    }
    std::error_code error;
    // The file may have vanished while the project was open, and an unmodified project is not
    // saved above. It is written again here; if that fails the user is told and closing goes on.
    if (!std::filesystem::exists(filePath_, error)) {
        ui::GetMessageService().Show(common::PrintfText(texts::FileMissing, filePath_.c_str()),
                                     ShellTexts::ApplicationTitle, ui::MessageIcon::None);
        if (!WriteProjectFile(1)) {
            ui::GetMessageService().Show(common::PrintfText(texts::CannotSave, filePath_.c_str()),
                                         ShellTexts::ApplicationTitle, ui::MessageIcon::None);
        }
    }
    if (environment_.closeDocuments && !environment_.closeDocuments()) {
        return false;
    }
    // Has to come before Reset, which clears the paths and the model.
    WriteBreakpoints();
    Reset();
    dictionaries_.Release();
    return true;
}

// Matches the key inside the entry, not the caption the entries are listed under. An unknown key
// changes nothing.
void CProjectManager::SetDbCommonFlag(const std::string& key, std::int32_t flag) {
    for (auto& [caption, entry] : values_.dbCommon) {
        if (entry.key == key) {
            entry.flag = flag;
        }
    }
}

// A failed save is reported but still answers true, so it does not hold up a conversion.
bool CProjectManager::SaveProfile() {
    if (!profile_.Save(profilePath_)) {
        ui::GetMessageService().Show(texts::ProfileNotSaved, ShellTexts::ApplicationTitle, ui::MessageIcon::None);
    }
    return true;
}

bool CProjectManager::OpenProfile() {
    if (!profile_.Load(profilePath_)) {
        ui::GetMessageService().Show(texts::ProfileNotOpened, ShellTexts::ApplicationTitle, ui::MessageIcon::None);
        return false;
    }
    return true;
}

std::string CProjectManager::GetDbFolder() const {
    return ResolveProjectPath(folder_, values_.dbPath);
}

} // namespace studio
