/*
 * Keeps the open windows in a map keyed by category and ties them to the project. Open makes a
 * window with this object as its host, FetchDictionary answers with the project's tables, and
 * changes pass on to the project manager. An entry leaves the map once its window has agreed to
 * close, so Find also tells whether a close was refused.
 */
#include "studio/dictionaries/view/ProjectDictionaryWindows.h"

#include "studio/project/CProjectManager.h"

namespace studio {

ProjectDictionaryWindows::ProjectDictionaryWindows(CProjectManager& project, ProjectOutput& output,
                                                   CKeyWordsStore& words)
    : project_(project), output_(output), words_(words), slots_(project.GetDictionaries(), *this) {}

ProjectDictionaryWindows::~ProjectDictionaryWindows() = default;

bool ProjectDictionaryWindows::CheckBeforeWrite(int flag) {
    if (windows_.empty())
        return true;
    // A non-zero flag with no translation check set falls back to VerifyOpen.
    return flag != 0 && translationCheck_ ? translationCheck_() : VerifyOpen();
}

void ProjectDictionaryWindows::Open(std::int32_t category, std::optional<std::int32_t> recordId) {
    if (category != FrameState::ProjectVariables && category != FrameState::ProjectConstants)
        return;
    // Indexing adds an empty entry, so a window that fails to show has to be erased below, which
    // also ends this reference.
    std::unique_ptr<CDictionaryDoc>& window = windows_[category];
    if (!window) {
        window = std::make_unique<CDictionaryDoc>(*this, words_, project_.GetProjectFilePath(),
                                                  FrameState{FrameState::ProjectDocument, 0, category});
        window->SetEventSink([this, category](CProgramDoc&, DocumentEvent event) {
            if (event == DocumentEvent::CloseRequested)
                Close(category);
        });
    }
    if (!window->Show()) {
        windows_.erase(category);
        return;
    }
    if (recordId)
        window->ShowDictionaryItem(0, *recordId);
}

void ProjectDictionaryWindows::Close(std::int32_t category) {
    const auto window = windows_.find(category);
    if (window != windows_.end() && window->second->CloseWindow(window->second->GetFrameState()))
        windows_.erase(window);
}

bool ProjectDictionaryWindows::CloseAll() {
    // A refusal ends the loop: if the constants stay, the variables are already closed.
    for (std::int32_t category : {FrameState::ProjectVariables, FrameState::ProjectConstants}) {
        Close(category);
        if (Find(category))
            return false;
    }
    return true;
}

CDictionaryDoc* ProjectDictionaryWindows::Find(std::int32_t category) const {
    const auto window = windows_.find(category);
    return window == windows_.end() ? nullptr : window->second.get();
}

std::vector<std::function<bool()>> ProjectDictionaryWindows::Checks() {
    // Each check holds a bare pointer to its window, so run the checks before that window closes.
    std::vector<std::function<bool()>> checks;
    for (const auto& [category, window] : windows_)
        checks.emplace_back([document = window.get()] { return document->Verify(); });
    return checks;
}

bool ProjectDictionaryWindows::VerifyOpen() {
    bool passed = true;
    // Verify stands left of && so that a window is still checked after an earlier one failed.
    for (const auto& [category, window] : windows_)
        passed = window->Verify() && passed;
    return passed;
}

IDictionaryInt* ProjectDictionaryWindows::FetchDictionary(DictionaryCategory category) {
    try {
        if (category == DictionaryCategory::GlobalVariables)
            return &slots_.CreateVariableDictionary();
        if (category == DictionaryCategory::GlobalConstants)
            return &slots_.CreateConstantDictionary();
    } catch (const IDictionaryInt::Error&) {
        // A project without its tables has no dictionaries to show.
    }
    return nullptr;
}

std::string ProjectDictionaryWindows::GetFileName() const {
    return project_.GetProjectName();
}

void ProjectDictionaryWindows::SetModifiedFlag(bool modified) {
    // False is ignored: an unchanged dictionary must not clear a mark set by other project
    // changes.
    if (modified)
        project_.SetModified(true);
}

void ProjectDictionaryWindows::TypesChanged() {
    project_.GetModel().MarkTypesChanged();
}

} // namespace studio
