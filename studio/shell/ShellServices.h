#pragma once
// The functions through which every part of the IDE reaches the shell: the main frame and what it owns, the
// project state with its defaults while no project manager exists, and the output window. User-interface
// thread only.

#include "studio/shell/CErrorInfo.h"
#include "studio/shell/IdeMode.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace studio {

class CKeyWordsStore;
class CMainFrame;
class COutputComponent;
class ShellProjectManager;
class CVLPrint;
class CVLTarget;

// The frame the functions reach; the application sets it while its frame exists.
void SetMainFrame(CMainFrame* frame);

CMainFrame* GetMainFrame();
ShellProjectManager* GetProjectManager();
COutputComponent* GetOutputComponent();
CVLPrint* GetPrintHelper();
CVLTarget* GetTarget();
void UpdatePlatformCombo();
void ShowCycleTime(int milliseconds);
void ShowStepTime(int milliseconds);
void ShowCycleCounter(int done, int total);

// Copies of the open project's file path and controller-database folder; empty without a project.
std::string& GetProjectFilePath(std::string& path);
std::string& GetProjectDbPath(std::string& path);
// The project's folder as the project manager holds it; requires a project manager.
const char* GetProjectFolder();
// The project's remote-debugging setting; 0 without a project.
int IsRemoteDebugging();
// The target code as 64 bits: m_rts and m_os in the low half, m_ver in the high half; 0 without a project.
std::uint64_t GetTargetCodeAsInt64();
int IsPlatformComboFilled();
void SetPlatformComboFilled(int flag);
// IdeModeDebug while a debugging session runs, else IdeModeEdit.
int GetIdeMode();

// The values of a debugging session, handed to the project manager unchanged; nothing without one.
void WriteDebugValue(int referenceClass, const std::string& name, int prefixKind, int number, int attribute, int index,
                     int valueType, const std::string& valueText);
void WriteDebugValueEx(int referenceClass, const std::string& name, int prefixKind, const std::string& indexName,
                       int number, int word, int valueType, const std::string& valueText);
void RefreshWatchPanes(int argument);
// The value of a database variable (kind 1 to 5: ва, ав, вд, дв, рв) as text, left as it was when the
// session has none; the result says nothing.
int GetDebugVariableValue(int databaseKind, int number, std::string& text);

// The search through every file of the open project, whose hits go to the output window's find tab; the
// application sets it. The text in UTF-8; nothing happens before one is set.
using ProjectSearch = std::function<void(const std::string& text, bool wholeWord)>;
void SetProjectSearch(ProjectSearch search);
void FindInProjectFiles(const std::string& text, bool wholeWord);

// The keyword store of the process, rebuilt for the open project's platform on every call.
CKeyWordsStore* GetKeyWordsStore();
void RefreshKeyWordsStore();

void ClearOutput(std::int32_t flags);
void OutputText(std::int32_t flags, const std::string& text);
void OutputLocatedText(std::int32_t flags, const std::string& text, const std::string& file,
                       std::unique_ptr<CErrorInfo> place);
void SetOutputAppendMode(std::int32_t flags);
void ResetOutputAppendMode(std::int32_t flags);

} // namespace studio
