#pragma once
// The cross-reference tool over the IDE's open project.

#include "studio/xref/XrefProject.h"

#include <QWidget>
#include <memory>

namespace studio {

class CIdeProjectManager;

class IdeXrefProject : public XrefProject {
public:
    explicit IdeXrefProject(CIdeProjectManager& ide) : ide_(ide) {}

    std::string ProjectFilePath() const override;
    void SaveAll() override;
    bool AnyDocumentModified() const override;
    void SetModified() override;
    bool IsMarkedModified() const override;
    void ClearMarkedModified() override;
    void GoToError(const std::string& fileName, const CErrorInfo& place) override;
    std::uint32_t PlatformVersionId() const override;
    std::optional<float> PlatformVersionNumber() const override;
    bool TakeStructureChange() override;

private:
    CIdeProjectManager& ide_;
};

// The tool's window over the open project, initialised; null, after its message, when the project cannot be
// searched.
std::unique_ptr<QWidget> CreateCrossReferenceWindow(CIdeProjectManager& ide, QWidget* owner);

} // namespace studio
