#pragma once
// Find in files over the open project: its files, its open schemes as their editors hold them, and its own
// dictionaries.

#include "studio/dictionaries/IDictionaryOwner.h"
#include "studio/dictionaries/ProjectDictionarySlots.h"
#include "studio/project/FindHits.h"
#include "studio/xref/FinderProject.h"

#include <functional>

namespace studio {

class CProgramDoc;
class CProjectManager;
class ProjectOutput;

// The scheme an open document holds, as its editor holds it; nothing for a document that holds none.
using OpenSchemeOf = std::function<std::optional<OpenScheme>(CProgramDoc& document)>;

class ProjectFinderAccess : public FinderProject, private IDictionaryOwner {
public:
    ProjectFinderAccess(CProjectManager& project, OpenSchemeOf schemes);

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
    OpenSchemeOf schemes_;
    ProjectDictionarySlots dictionaries_;
};

// Searches the whole project, writing the hits into the find tab.
void FindInProject(CProjectManager& project, const OpenSchemeOf& schemes, ProjectOutput& output,
                   const std::string& text, bool wholeWord);
// The matching places of an open scheme for "Найти далее"; none when the file is not an open scheme.
FindHitSet CollectDocumentHits(CProjectManager& project, const OpenSchemeOf& schemes, const std::string& fileName,
                               const std::string& text, bool wholeWord);

} // namespace studio
