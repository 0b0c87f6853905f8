/*
 * Answers a diagram document's and its dialogs' questions from the open project, mostly by passing
 * them on to the project manager. The function catalogue is built on demand and kept until the
 * target changes. Database variables and attributes are loaded into one registry, from the
 * server's database or from files depending on the run-time system, and FindDbPosition searches
 * what LoadDbPositions put there. The long-name flags make a round trip: read from the project
 * into longNames_, changed by the page, written back through a callback.
 */
#include "studio/element_dialogs/ProjectFbdDocumentHost.h"

#include "common/ProgramDataPath.h"
#include "platform/tablestore/ServedDatabase.h"
#include "platform/ui/MessageService.h"
#include "studio/debugging/AttributeDatabase.h"
#include "studio/debugging/ServerByDDEContr.h"
#include "studio/element_dialogs/CatalogueFunctionListHost.h"
#include "studio/fbd_editor/ProjectTypeCheck.h"
#include "studio/fbd_model/catalogue/CFBDFuncAlgoblockInserter.h"
#include "studio/project/CProjectManager.h"
#include "studio/project/DbCommonFilePath.h"
#include "studio/shell/CKeyWordsStore.h"
#include "studio/shell/ShellProjectManager.h"
#include "studio/shell/ShellServices.h"
#include "studio/shell/ShellTexts.h"
#include "studio/shell/dialogs/CServerBDErrorDlg.h"
#include "studio/shell/mediator/Mediator.h"

#include <filesystem>

namespace studio {

namespace {

// The project file's long-name entries in the order of the page's list codes.
constexpr std::array<const char*, 5> LongNameKeys = {"AnalogInput", "AnalogOutput", "DiscreteInput", "DiscreteOutput",
                                                     "HandInput"};

void ShowExclamation(const std::string& text) {
    ui::GetMessageService().Show(text, ShellTexts::ApplicationTitle, ui::MessageIcon::Exclamation);
}

// The notice itself keeps the engineer's wish not to see it again.
bool ShowServerNotice() {
    CServerBDErrorDlg::ShowIfWanted(nullptr);
    return false;
}

} // namespace

// The reader is built on registry_, which is declared before it in the class and so already exists
// here; keep that order.
ProjectFbdDocumentHost::ProjectFbdDocumentHost(CProjectManager& project, CKeyWordsStore& words, FileCloser closer)
    : project_(project), words_(words), closer_(std::move(closer)),
      serverReader_(registry_, tablestore::FindServedDatabase, {ShowExclamation, ShowServerNotice}) {
    mediator::Mediator::Instance().Subscribe(sender_);
}

// Defined here because the header only forward-declares the types held by the unique_ptr members,
// and deleting them needs the full types. Members go in reverse order, so the function list is
// destroyed before the catalogue it was built on.
ProjectFbdDocumentHost::~ProjectFbdDocumentHost() = default;

// The session's program runs on its own; paused, after a step or stopped at a breakpoint it stands.
bool ProjectFbdDocumentHost::IsDebugRunning() const {
    const ShellProjectManager* manager = GetProjectManager();
    return project_.IsDebugging() && manager != nullptr && manager->IsDebugSessionActive();
}

void ProjectFbdDocumentHost::RefreshDebugViews() {
    ::studio::RefreshWatchPanes(1);
}

bool ProjectFbdDocumentHost::IsRemoteDebug() const {
    return project_.Values().debugRemote != 0;
}

std::int32_t ProjectFbdDocumentHost::GetRunTimeSystem() const {
    // Only the low byte counts as the run-time system here: 0x0102 gives 2. GetFunctionList
    // compares the whole field instead.
    return project_.GetTargetCode().m_rts & 0xFF;
}

bool ProjectFbdDocumentHost::SendToValueUpdater(std::uint32_t code, void* data) {
    mediator::MediatorMessage message(code, data, mediator::MediatorMessage::BroadcastRequest);
    // The message is a local whose handled field is read as soon as Send returns, so only a
    // receiver that answers during the call counts.
    sender_.Send(message);
    return message.handled != 0;
}

int ProjectFbdDocumentHost::GetIdeMode() const {
    // The qualification reaches the namespace function; a plain call would find this member and
    // recurse without end.
    return ::studio::GetIdeMode();
}

std::uint32_t ProjectFbdDocumentHost::GetPlatformVersionId() const {
    return project_.GetTargetCode().m_ver;
}

void ProjectFbdDocumentHost::SetProjectModified() {
    project_.SetModified(true);
}

void ProjectFbdDocumentHost::CloseProjectFile(const std::string& fileName) {
    if (closer_)
        closer_(fileName);
}

void ProjectFbdDocumentHost::CheckTypes(CFBDEditorDoc& document, FbdTypeCheckState& view) {
    CheckSchemeTypes(project_, words_, document, view);
}

void ProjectFbdDocumentHost::FollowDeclarations(CFBDEditorDoc& document) {
    FollowSchemeDeclarations(project_, words_, document);
}

void ProjectFbdDocumentHost::MarkTypesChanged() {
    project_.GetModel().MarkTypesChanged();
}

bool ProjectFbdDocumentHost::GetAttachToGrid() const {
    return project_.Values().attachToGrid != 0;
}

int ProjectFbdDocumentHost::GetHorisontalGridStep() const {
    return project_.Values().horisontalGridStep;
}

int ProjectFbdDocumentHost::GetVerticalGridStep() const {
    return project_.Values().verticalGridStep;
}

FunctionListHost* ProjectFbdDocumentHost::GetFunctionList() {
    if (commands_ == nullptr)
        return nullptr;
    const VLTargetCode& target = project_.GetTargetCode();
    // All three parts of the target must match for the kept catalogue to be reused; a change in
    // any one rebuilds it.
    const bool sameTarget = target.m_rts == catalogueTarget_.m_rts && target.m_os == catalogueTarget_.m_os &&
                            target.m_ver == catalogueTarget_.m_ver;
    if (!functionList_ || !sameTarget) {
        // The list goes first because it was built on the catalogue replaced below. Pointers
        // returned earlier by this method are invalid from here on, so callers should ask again
        // rather than keep one across a change of target.
        functionList_.reset();
        catalogueTarget_ = target;
        catalogue_ = std::make_unique<CFBDFuncAlgoblockInserter>(target, &project_);
        functionList_ = std::make_unique<CatalogueFunctionListHost>(*catalogue_, *commands_, target);
    }
    return functionList_.get();
}

std::vector<ProcedureEntry> ProjectFbdDocumentHost::CollectProcedures() {
    // Has the project gather its procedures before the list is read; each entry's Value serves as
    // the language that FilterProcedures compares.
    project_.CollectProjectProcedures();
    std::vector<ProcedureEntry> procedures;
    for (const NamedValue& procedure : project_.GetProjectProcedureList())
        procedures.push_back({procedure.Name, procedure.Value});
    return procedures;
}

// The pickers show the types as the scheme's declarations do, and know them by that spelling.
std::vector<VariableDeclaration> ProjectFbdDocumentHost::CollectProjectVariables() {
    std::vector<VariableDeclaration> variables = ReadProjectVariables(project_);
    for (VariableDeclaration& variable : variables) {
        variable.typeName = words_.TranslateTypeName(variable.typeName);
    }
    return variables;
}

std::vector<DictionaryRow> ProjectFbdDocumentHost::CollectProjectConstants() {
    std::vector<DictionaryRow> constants = ReadProjectConstants(project_);
    for (DictionaryRow& constant : constants) {
        constant.typeName = words_.TranslateTypeName(constant.typeName);
    }
    return constants;
}

std::string ProjectFbdDocumentHost::ControllerFolder() const {
    return project_.GetDbFolder();
}

DbPageSettings ProjectFbdDocumentHost::GetDatabasePageSettings() {
    for (std::size_t k = 0; k < LongNameKeys.size(); ++k) {
        // Starting from false clears what an earlier page left, so a key absent from the project
        // file reads as off. Of several entries with the same key, the last one decides.
        longNames_[k] = false;
        for (const auto& [caption, entry] : project_.Values().dbCommon) {
            if (entry.key == LongNameKeys[k]) {
                longNames_[k] = entry.flag != 0;
            }
        }
    }
    const std::string folder = ControllerFolder();
    // The callbacks capture this host, so the settings must not be used after it is gone. The page
    // changes longNames_ and then calls the writer, which takes the flags from there.
    return DbPageSettings{GetRunTimeSystem(),
                          folder,
                          registry_,
                          words_,
                          [this] { ReadAttributes(); },
                          longNames_,
                          [this] { WriteLongNameFlags(); },
                          !project_.GetEnvironment().standalone,
                          FindDbCommonFile(folder),
                          ChannelNumber(folder),
                          profile_};
}

void ProjectFbdDocumentHost::ReadAttributes() {
    // The same test picks the source here, in LoadDbPositions and in FindDbPosition; the three
    // must agree, or a lookup would search lists that were never filled.
    if (ReadsServerDatabase(GetRunTimeSystem())) {
        serverReader_.LoadAttributeLists();
        return;
    }
    common::ProgramDataPath dataFolder;
    dataFolder.Refresh();
    debugging::LoadAttributeDatabase(registry_, dataFolder.GetPath(), {ShowExclamation, ShowServerNotice});
}

// The diagram's check of its database variables reports a server that is not there by a message box, and asks it
// again only until its lists are loaded.
void ProjectFbdDocumentHost::LoadDbPositions() {
    if (ReadsServerDatabase(GetRunTimeSystem())) {
        // Set before the load so that it already applies to a failure there. The reader is shared
        // with ReadAttributes, and nothing in this class takes the setting back.
        serverReader_.SetQuiet();
        if (!serverReader_.AreServerListsLoaded())
            serverReader_.LoadVariableLists();
        return;
    }
    // Unlike the server lists, the controller's files are read again on every call, so a changed
    // database folder is picked up.
    debugging::ServerByDDEContr(registry_).LoadFromFiles(ControllerFolder());
}

std::optional<std::string> ProjectFbdDocumentHost::FindDbPosition(int32_t variableType, int32_t variableNumber) {
    // Types count from 1 while the lists count from 0, so type 1 is list 0. The check comes before
    // the cast to an unsigned index, where 0 - 1 would become a huge number.
    if (variableType < 1 || variableType > static_cast<int32_t>(debugging::DbGroupCount))
        return std::nullopt;
    const auto& lists =
        ReadsServerDatabase(GetRunTimeSystem()) ? registry_.serverVariables : registry_.controllerVariables;
    // The first variable with the number wins. This only searches: before LoadDbPositions has run,
    // a missing position may just mean an unread list.
    for (const debugging::DbVariable& variable : lists[static_cast<std::size_t>(variableType - 1)]) {
        if (variable.number == variableNumber)
            return variable.position;
    }
    return std::nullopt;
}

void ProjectFbdDocumentHost::WriteLongNameFlags() {
    for (std::size_t k = 0; k < LongNameKeys.size(); ++k) {
        project_.SetDbCommonFlag(LongNameKeys[k], longNames_[k] ? 1 : 0);
    }
    // All five flags are set in the project first, so the file is written once.
    project_.WriteProjectFile(0);
}

} // namespace studio
