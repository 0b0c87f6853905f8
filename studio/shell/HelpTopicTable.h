#pragma once
// The pages of the IDE's help that its windows open, by the class of the window or of one of its parents (a class
// named here or derived from it): the pages must exist for every entry.

#include <utility>

namespace studio {

namespace HelpTopic {
inline constexpr const char* Ide = "ide";
inline constexpr const char* Functions = "functions";
inline constexpr const char* Dialogs = "dialogs";
} // namespace HelpTopic

inline constexpr std::pair<const char*, const char*> HelpTopicsByClass[] = {
    {"studio::CSTTextView", "text-editor"},          {"studio::CFBDEditorView", "diagram-editor"},
    {"studio::CProjectView", "project-window"},      {"studio::COutputComponent", "output-window"},
    {"studio::CVariableComponent", "watch-windows"}, {"studio::CAutoVariableComponent", "watch-windows"},
    {"studio::CDictionaryView", "dictionaries"},     {"studio::LinksDialog", "cross-references"},
    {"studio::CMainFrame", HelpTopic::Ide},
};

} // namespace studio
