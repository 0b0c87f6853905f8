#pragma once
// The one open project of the IDE: its file names, its settings as the project file stores them, its model of
// files and units, its own dictionaries and its window profile, with the lifecycle commands New, Open and
// Close. Every failure on the way to an open project ends in Reset, so no half-open project remains. Prompts
// go through the message service; the dialogs through the environment.

#include "studio/project/CProjectModel.h"
#include "studio/project/CProjectProfile.h"
#include "studio/project/ProjectDictionaries.h"
#include "studio/project/ProjectEnvironment.h"
#include "studio/project/ProjectSettings.h"
#include "studio/project/ProjectUnitInterfaces.h"
#include "studio/project/ProjectValues.h"
#include "studio/project/UnitHeaderReader.h"
#include "studio/shell/IdeMode.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace studio {

class TransactedProfileFile;

class CProjectManager {
public:
    static constexpr std::int32_t CurrentVersion = 7;
    // The longest text read from a key of the project file.
    static constexpr std::size_t PathSize = 260;

    explicit CProjectManager(ProjectEnvironment environment);
    virtual ~CProjectManager() = default;

    bool Reset();
    bool NewProject();
    // An empty path asks for one. A file that is not a project is refused before the open project is closed;
    // a project that fails to open later gives way to the one that was open.
    bool OpenProject(const std::string& path);
    bool CloseProject();
    bool QuerySaveProject(int writeFlag);
    bool SetProjectFilePath(const std::string& path);

    bool ReadProjectFile(const TransactedProfileFile& file);
    // The flag says how the open project-dictionary windows are checked before anything is written: through the
    // dictionary check of the translate commands (non-zero) or each window's own check (0).
    bool WriteProjectFile(int flag);
    // The check of the open project-dictionary windows; it reports its own errors and answers whether every row
    // passed (true when no window is open). The IDE's dictionary windows set it.
    using DictionaryCheck = std::function<bool(int flag)>;
    void SetDictionaryCheck(DictionaryCheck check) { dictionaryCheck_ = std::move(check); }
    // With the DB address, also the DB computer's address and port.
    bool WriteTargetAndPath(bool withDbAddress = false);
    // Old project files, converted in place after a backup of the project folder; false leaves the folder as it
    // was before the conversion.
    bool ConvertProjectV2(const TransactedProfileFile& file);
    bool ConvertProjectV4V5(const TransactedProfileFile& file);
    bool ReadBreakpoints();
    bool WriteBreakpoints();
    bool SaveProfile();
    bool OpenProfile();

    std::string GetMainFrameTitle() const;
    std::string GetDefaultProjectName() const;
    // 16 for "dfb", 32 for "lg" (compared with case), 0 otherwise.
    static std::int32_t GetFileKind(const std::string& fileName);

    void SetModified(bool modified) { modified_ = modified; }
    bool IsModified() const { return modified_; }
    bool IsProjectOpen() const { return isOpen_; }
    std::int32_t GetFileVersion() const { return fileVersion_; }
    const std::string& GetProjectFilePath() const { return filePath_; }
    const std::string& GetProjectFolder() const { return folder_; }
    // The controller-database folder, a relative one taken from the project's folder; empty when none is set.
    std::string GetDbFolder() const;
    const std::string& GetProjectName() const { return fileName_; }
    const std::string& GetProjectTitle() const { return title_; }
    const std::string& GetProfilePath() const { return profilePath_; }
    bool IsDebugging() const { return debugging_; }
    // The debug commands set it for the span of a session.
    void SetDebugging(bool debugging) { debugging_ = debugging; }
    int GetIdeMode() const { return debugging_ ? IdeModeDebug : IdeModeEdit; }

    const ProjectValues& Values() const { return values_; }
    // The reader fills these without marking anything.
    ProjectValues& ValuesForReading() { return values_; }
    CProjectModel& GetModel() { return model_; }
    const CProjectModel& GetModel() const { return model_; }
    ProjectDictionaries& GetDictionaries() { return dictionaries_; }
    CProjectProfile& GetProfile() { return profile_; }
    const ProjectEnvironment& GetEnvironment() const { return environment_; }

    const VLTargetCode& GetTargetCode() const { return values_.target; }
    void SetTargetCode(std::uint32_t rtsAndOs, std::uint32_t version);
    bool IsTargetChanged() const { return targetChanged_; }
    // The code files were made for the current target.
    void ClearTargetChanged() { targetChanged_ = false; }
    void SetVariableControl(std::int32_t value) { SetKey(values_.variableControl, value); }
    void SetDbPath(const std::string& value) { SetKey(values_.dbPath, value); }
    void SetDbIp(const std::string& value) { SetKey(values_.ip, value); }
    void SetDbPort(std::int32_t value) { SetKey(values_.port, value); }
    void SetControllerIp(const std::string& value) { SetKey(values_.ipController, value); }
    void SetControllerPort(std::int32_t value) { SetKey(values_.portController, value); }
    void SetHandMode(std::int32_t value) { SetKey(values_.handMode, value); }
    void SetStepMode(std::int32_t value) { SetKey(values_.stepMode, value); }
    void SetStepTime(std::int32_t value) { SetKey(values_.stepTime, value); }
    void SetCycleTime(std::int32_t value) { SetKey(values_.cycleTime, value); }
    void SetCycleCountMode(std::int32_t value) { SetKey(values_.cycleCountMode, value); }
    void SetCycleCount(std::int32_t value) { SetKey(values_.cycleCount, value); }
    void SetRemoteDebug(std::int32_t value) { SetKey(values_.debugRemote, value); }
    void SetDebugContrStop(std::int32_t value) { SetKey(values_.debugContrStop, value); }
    void SetDebugInitEnvOnRun(std::int32_t value) { SetKey(values_.debugInitEnvOnRun, value); }
    void SetDebugAutoProgUpdate(std::int32_t value) { SetKey(values_.debugAutoProgUpdate, value); }
    void SetAutoStart(std::int32_t value) { SetKey(values_.autoStart, value); }
    void SetContrAutoProgUpdate(std::int32_t value) { SetKey(values_.contrAutoProgUpdate, value); }
    void SetControllerDbUpdate(std::int32_t value) { SetKey(values_.controllerDbUpdate, value); }
    void SetContrRunEnvInit(std::int32_t value) { SetKey(values_.contrRunEnvInit, value); }
    // The debug menu's choices do not mark the project modified.
    void ChooseHandMode(std::int32_t value) { values_.handMode = value; }
    void ChooseStepMode(std::int32_t value) { values_.stepMode = value; }
    void ChooseStopRunCursor(std::int32_t value) { values_.debugStopRunCursor = value; }
    // Grid settings (and the other diagram view options) do not mark the project modified.
    void SetShowGrid(std::int32_t value) { values_.showGrid = value; }
    void SetAttachToGrid(std::int32_t value) { values_.attachToGrid = value; }
    void SetVerticalGridStep(std::int32_t value) { values_.verticalGridStep = value; }
    void SetHorisontalGridStep(std::int32_t value) { values_.horisontalGridStep = value; }
    void SetGridColor(std::int32_t value) { values_.gridColor = value; }
    void SetPageMarking(std::int32_t value) { values_.pageMarking = value; }
    // The long-name flag of a DB_COMMON entry by its key; the pickers write the file after it, so it marks nothing.
    void SetDbCommonFlag(const std::string& key, std::int32_t flag);

    // The project's own functions, procedures and algoblocks: the collectors rebuild the lists from the files
    // of the project; the readers fill a description with the interface read from the unit's file. A name
    // that no file or unit has leaves the description as it was.
    int CollectProjectFunctions();
    int CollectProjectProcedures();
    int CollectProjectAlgoblocks();
    int ReadFunctionInterface(const std::string& name, ProjectFunctionDescription& description);
    // From a text file, the first header of the name with that many inputs.
    int GetFunctionInterface(const std::string& name, int argumentCount, ProjectFunctionDescription& description);
    int ReadAlgoblockInterface(const std::string& name, ProjectAlgoblockDescription& description);
    int GetAlgoblockInterface(const std::string& name, int inputCount, ProjectAlgoblockDescription& description);
    const std::vector<ProjectFunctionDescription>& GetProjectFunctionList() const { return functionList_; }
    const std::vector<ProjectAlgoblockDescription>& GetProjectAlgoblockList() const { return algoblockList_; }
    const std::vector<NamedValue>& GetProjectProcedureList() const { return procedureList_; }

    // A file entry as the reader and the file commands add it: the project is marked modified.
    void AddFileEntry(const std::string& name, const FrameState& state);

private:
    template <typename Value> void SetKey(Value& stored, const Value& value) {
        if (stored != value) {
            modified_ = true;
            stored = value;
        }
    }
    void SetKey(std::string& stored, const std::string& value);
    void ShowError(const std::string& text) const;
    // The version question before reading; false when the file must not be read.
    bool AcceptVersion(std::int32_t version, const TransactedProfileFile& file, bool& converted);
    // A regular file with a [PROJECT] section; anything else is refused with a message naming it.
    bool IsProjectFile(const std::string& path) const;
    // Reads the project of a closed manager; false (the manager reset) when it does not open.
    bool LoadProject(const std::string& path);
    bool AskConversion(const std::string& text) const;
    void ReadPrograms(const TransactedProfileFile& file);
    // The project's target against the platform catalogue, asking when the catalogue lacks it.
    void CheckTarget(const TransactedProfileFile& file);
    // The headers of a text file, from its editor when it is open.
    UnitHeaders ReadUnitHeaders(const ProjectFileEntry& file) const;
    // The name by value: callers may pass the description's own name.
    template <typename Description>
    int ReadUnitInterface(std::string name, std::optional<int> inputCount, Description& description);
    template <typename Description> void CollectUnits(std::vector<Description>& list);

    ProjectEnvironment environment_;
    DictionaryCheck dictionaryCheck_;
    CProjectModel model_;
    ProjectDictionaries dictionaries_;
    CProjectProfile profile_;
    ProjectValues values_;
    int createdCount_ = 0;
    std::int32_t fileVersion_ = 0;
    std::string filePath_;
    std::string folder_;
    std::string fileName_;
    std::string title_;
    std::string profilePath_;
    bool modified_ = false;
    bool isOpen_ = false;
    bool debugging_ = false;
    bool targetChanged_ = false;
    // Kept while the project is closed: they hold what the last collection found.
    std::vector<ProjectFunctionDescription> functionList_;
    std::vector<ProjectAlgoblockDescription> algoblockList_;
    std::vector<NamedValue> procedureList_;
};

} // namespace studio
