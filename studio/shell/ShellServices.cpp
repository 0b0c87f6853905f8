/*
 * Gives the rest of the shell free functions in place of direct access to the frame. Calls go
 * through one stored frame pointer to the frame itself, its output component or its project
 * manager, so SetMainFrame must come first. The functions that test the manager for null fall back
 * to an empty or zero result or do nothing; the others need the frame, and GetProjectFolder the
 * manager too. The keyword store and the project search are kept here and do not belong to the
 * frame.
 */
#include "studio/shell/ShellServices.h"

#include "studio/shell/CKeyWordsStore.h"
#include "studio/shell/CMainFrame.h"
#include "studio/shell/COutputComponent.h"
#include "studio/shell/ShellProjectManager.h"

namespace studio {

namespace {

// Not owned: nothing here deletes the frame.
CMainFrame* mainFrame = nullptr;

CKeyWordsStore& KeyWordsStore() {
    // Built on first use, so it does not depend on the order in which static objects of other
    // sources are initialized.
    static CKeyWordsStore store;
    return store;
}

ProjectSearch& TheProjectSearch() {
    static ProjectSearch search;
    return search;
}

} // namespace

void SetMainFrame(CMainFrame* frame) {
    mainFrame = frame;
}

CMainFrame* GetMainFrame() {
    return mainFrame;
}

ShellProjectManager* GetProjectManager() {
    // Null both before the frame is set and when the frame has no manager, so callers need only
    // one test.
    return mainFrame != nullptr ? mainFrame->GetProjectManager() : nullptr;
}

COutputComponent* GetOutputComponent() {
    // Needs the frame to be set, like the other functions that use mainFrame directly.
    return mainFrame->GetOutputComponent();
}

CVLPrint* GetPrintHelper() {
    return &mainFrame->GetPrintHelper();
}

CVLTarget* GetTarget() {
    return &mainFrame->GetTarget();
}

void UpdatePlatformCombo() {
    mainFrame->UpdatePlatformComboItems();
}

void ShowCycleTime(int milliseconds) {
    mainFrame->ShowCycleTimeCombo(milliseconds);
}

void ShowStepTime(int milliseconds) {
    mainFrame->ShowStepTimeCombo(milliseconds);
}

void ShowCycleCounter(int done, int total) {
    mainFrame->ShowCycleCounterCombo(done, total);
}

std::string& GetProjectFilePath(std::string& path) {
    const ShellProjectManager* manager = GetProjectManager();
    // Without a manager the caller's string is emptied, so no earlier path stays in it.
    path = manager != nullptr ? manager->GetProjectFilePath() : std::string();
    return path;
}

std::string& GetProjectDbPath(std::string& path) {
    const ShellProjectManager* manager = GetProjectManager();
    path = manager != nullptr ? manager->GetProjectDbPath() : std::string();
    return path;
}

const char* GetProjectFolder() {
    // The pointer leads into the string the manager returns by reference; it holds only until that
    // string changes or is destroyed, so copy the text to keep it.
    return GetProjectManager()->GetProjectFolder().c_str();
}

int IsRemoteDebugging() {
    const ShellProjectManager* manager = GetProjectManager();
    return manager != nullptr && manager->IsRemoteDebugging() ? 1 : 0;
}

std::uint64_t GetTargetCodeAsInt64() {
    const ShellProjectManager* manager = GetProjectManager();
    if (manager == nullptr) {
        return 0;
    }
    const VLTargetCode& code = manager->GetTargetCode();
    // Packs m_ver from bit 32, m_os from bit 16 and m_rts from bit 0: 2, 1 and 3 give
    // 0x0000000200010003. The casts come before the shifts, because shifting a 32-bit value by 32
    // is undefined. Three zeros give the same 0 as a missing manager.
    return (static_cast<std::uint64_t>(code.m_ver) << 32) | (static_cast<std::uint64_t>(code.m_os) << 16) | code.m_rts;
}

int IsPlatformComboFilled() {
    const ShellProjectManager* manager = GetProjectManager();
    return manager != nullptr && manager->IsPlatformComboFilled() ? 1 : 0;
}

void SetPlatformComboFilled(int flag) {
    if (ShellProjectManager* manager = GetProjectManager()) {
        manager->SetPlatformComboFilled(flag != 0);
    }
}

void SetProjectSearch(ProjectSearch search) {
    // Replaces the search set before; an empty one turns FindInProjectFiles into a call that does
    // nothing.
    TheProjectSearch() = std::move(search);
}

void FindInProjectFiles(const std::string& text, bool wholeWord) {
    if (const ProjectSearch& search = TheProjectSearch()) {
        search(text, wholeWord);
    }
}

int GetIdeMode() {
    const ShellProjectManager* manager = GetProjectManager();
    // No manager counts as editing.
    return manager != nullptr && manager->IsDebugging() ? IdeModeDebug : IdeModeEdit;
}

void WriteDebugValue(int referenceClass, const std::string& name, int prefixKind, int number, int attribute, int index,
                     int valueType, const std::string& valueText) {
    if (ShellProjectManager* manager = GetProjectManager()) {
        manager->WriteDebugValue(referenceClass, name, prefixKind, number, attribute, index, valueType, valueText);
    }
}

void WriteDebugValueEx(int referenceClass, const std::string& name, int prefixKind, const std::string& indexName,
                       int number, int word, int valueType, const std::string& valueText) {
    if (ShellProjectManager* manager = GetProjectManager()) {
        manager->WriteDebugValueEx(referenceClass, name, prefixKind, indexName, number, word, valueType, valueText);
    }
}

void RefreshWatchPanes(int argument) {
    if (ShellProjectManager* manager = GetProjectManager()) {
        // The second argument is fixed at 0 for callers of this function.
        manager->RefreshWatchPanes(argument, 0);
    }
}

int GetDebugVariableValue(int databaseKind, int number, std::string& text) {
    if (ShellProjectManager* manager = GetProjectManager()) {
        manager->GetDebugVariableValue(databaseKind, number, text);
    }
    // The result is 0 in every case, so a caller can learn of a value only from text, which stays
    // as it was when there is no manager.
    return 0;
}

CKeyWordsStore* GetKeyWordsStore() {
    // Rebuilding before each hand-out matches the words to the current target. The returned
    // address is the same each time, so a pointer kept from an earlier call sees the rebuilt
    // store.
    RefreshKeyWordsStore();
    return &KeyWordsStore();
}

void RefreshKeyWordsStore() {
    // Without a manager there is no target to build for, and the store keeps its present contents.
    if (const ShellProjectManager* manager = GetProjectManager()) {
        KeyWordsStore().Rebuild(manager->GetTargetCode().m_ver);
    }
}

void ClearOutput(std::int32_t flags) {
    GetOutputComponent()->ClearTabs(flags);
}

void OutputText(std::int32_t flags, const std::string& text) {
    // The component takes the text first and the flags second, the reverse of this function.
    GetOutputComponent()->AddText(text, flags);
}

void OutputLocatedText(std::int32_t flags, const std::string& text, const std::string& file,
                       std::unique_ptr<CErrorInfo> place) {
    // Ownership of the place passes to the output component, and the caller's pointer is left
    // empty.
    GetOutputComponent()->AddLocatedText(text, flags, file, std::move(place));
}

void SetOutputAppendMode(std::int32_t flags) {
    GetOutputComponent()->SetAppendMode(flags);
}

void ResetOutputAppendMode(std::int32_t flags) {
    GetOutputComponent()->ResetAppendMode(flags);
}

} // namespace studio
