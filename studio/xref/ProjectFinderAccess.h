#pragma once
// Find in files over the open project: its files, its open schemes as their editors hold them, and its own
// dictionaries.

#include "studio/dictionaries/IDictionaryOwner.h"
#include "studio/dictionaries/ProjectDictionarySlots.h"
#include "studio/project/FindHits.h"
#include "studio/xref/FinderProject.h"

namespace studio {

class CProjectManager;
class ProjectOutput;

class ProjectFinderAccess : public FinderProject, private IDictionaryOwner {
public:
    explicit ProjectFinderAccess(CProjectManager& project);

    std::vector<FinderFile> Files() const override;
    std::string ProjectFolder() const override;
    std::string ProjectFileName() const override;
    std::uint32_t PlatformVersionId() const override;
    std::optional<OpenScheme> FindOpenScheme(const std::string& fileName) override;
    IDictionaryInt* ProjectVariables() override;
    IDictionaryInt* ProjectConstants() override;

private:
    // The search reads the dictionaries and changes nothing.
    void SetModifiedFlag(bool) override {}

    CProjectManager& project_;
    ProjectDictionarySlots dictionaries_;
};

// Searches the whole project, writing the hits into the find tab.
void FindInProject(CProjectManager& project, ProjectOutput& output, const std::string& text, bool wholeWord);
// The matching places of an open scheme for "Найти далее"; none when the file is not an open scheme.
FindHitSet CollectDocumentHits(CProjectManager& project, const std::string& fileName, const std::string& text,
                               bool wholeWord);

} // namespace studio
