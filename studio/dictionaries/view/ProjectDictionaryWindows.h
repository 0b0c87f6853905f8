#pragma once
// The windows of the project's own dictionaries, its global variables and constants: one at most of each, opened
// from the project window's tree and from the output lines of their checks, checked by "Проверить словари" and
// before a translation. The project manager keeps the tables and is told of every change.

#include "studio/dictionaries/ProjectDictionarySlots.h"
#include "studio/dictionaries/view/CDictionaryDoc.h"
#include "studio/dictionaries/view/IDictionaryHost.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace studio {

class CProjectManager;

class ProjectDictionaryWindows : public IDictionaryHost {
public:
    // All three must outlive this.
    ProjectDictionaryWindows(CProjectManager& project, ProjectOutput& output, CKeyWordsStore& words);
    ~ProjectDictionaryWindows() override;

    // Opens the window of the category (256 or 512), or brings it up, and selects the record when one is named.
    void Open(std::int32_t category, std::optional<std::int32_t> recordId);
    // Closes every window, each checked first; false when the engineer keeps one.
    bool CloseAll();
    // The checks of the open windows, variables first.
    std::vector<std::function<bool()>> Checks();
    // Runs the check of every open window, each reporting its errors; true when all pass or none is open.
    bool VerifyOpen();
    // The dictionary check of the translate commands, which the project file's writing with a non-zero flag
    // runs in place of VerifyOpen while a window is open.
    void SetTranslationCheck(std::function<bool()> check) { translationCheck_ = std::move(check); }
    // The project's check before it writes its file (CProjectManager::SetDictionaryCheck), so that rows the
    // translator could not read never reach the file.
    bool CheckBeforeWrite(int flag);
    // The window of the category; null when it is not open.
    CDictionaryDoc* Find(std::int32_t category) const;

    IDictionaryInt* FetchDictionary(DictionaryCategory category) override;
    ProjectOutput* GetOutput() override { return &output_; }
    CDictionaryVeryfier::Owner GetOutputOwner() const override { return CDictionaryVeryfier::Owner::Project; }
    std::string GetFileName() const override;
    void TypesChanged() override;
    void SetModifiedFlag(bool modified) override;

private:
    void Close(std::int32_t category);

    CProjectManager& project_;
    ProjectOutput& output_;
    CKeyWordsStore& words_;
    ProjectDictionarySlots slots_;
    std::map<std::int32_t, std::unique_ptr<CDictionaryDoc>> windows_;
    std::function<bool()> translationCheck_;
};

} // namespace studio
