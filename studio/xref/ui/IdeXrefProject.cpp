/*
 * Answers the cross-reference tool's questions by forwarding them to the IDE's project manager,
 * and creates the tool's window over it. Nothing is cached here: each call reads the manager's
 * present state, so the manager must outlive the object.
 */
#include "studio/xref/ui/IdeXrefProject.h"

#include "studio/project/CProjectManager.h"
#include "studio/project/views/CIdeProjectManager.h"
#include "studio/shell/PlatformVersionTable.h"
#include "studio/shell/documents/CProgramDoc.h"
#include "studio/xref/ui/LinksDialog.h"

namespace studio {

namespace {

// The window owns the project it searches.
class IdeLinksWindow : private IdeXrefProject, public LinksDialog {
public:
    // IdeXrefProject is the first base, so it is complete before LinksDialog takes a reference to
    // it and is destroyed only after the dialog.
    IdeLinksWindow(CIdeProjectManager& ide, QWidget* owner)
        : IdeXrefProject(ide), LinksDialog(static_cast<IdeXrefProject&>(*this), owner) {}
};

} // namespace

std::string IdeXrefProject::ProjectFilePath() const {
    return ide_.GetProjectFilePath();
}

void IdeXrefProject::SaveAll() {
    ide_.SaveAll(0);
}

bool IdeXrefProject::AnyDocumentModified() const {
    for (const auto& entry : ide_.GetProject().GetModel().GetFiles()) {
        // An entry may have no document; such a file does not count as modified.
        if (entry->document && entry->document->IsModified())
            return true;
    }
    return false;
}

void IdeXrefProject::SetModified() {
    ide_.SetModified(true);
}

bool IdeXrefProject::IsMarkedModified() const {
    return ide_.GetProject().IsModified();
}

// Saving the project, which every refresh does first, clears the project's modified flag.
void IdeXrefProject::ClearMarkedModified() {}

void IdeXrefProject::GoToError(const std::string& fileName, const CErrorInfo& place) {
    ide_.GoToError(fileName, &place);
}

std::uint32_t IdeXrefProject::PlatformVersionId() const {
    return ide_.GetProject().GetTargetCode().m_ver;
}

std::optional<float> IdeXrefProject::PlatformVersionNumber() const {
    return GetPlatformVersionTable().FindVersion(static_cast<std::int32_t>(PlatformVersionId()));
}

bool IdeXrefProject::TakeStructureChange() {
    CProjectModel& model = ide_.GetProject().GetModel();
    if (!model.IsStructureChanged())
        return false;
    // The units are rebuilt before the flag goes down. After that the next call returns false
    // until the structure changes again.
    ide_.RebuildUnitsAndRefresh(0);
    model.SetStructureChanged(false);
    return true;
}

std::unique_ptr<QWidget> CreateCrossReferenceWindow(CIdeProjectManager& ide, QWidget* owner) {
    auto window = std::make_unique<IdeLinksWindow>(ide, owner);
    // Initialize has already shown its message when it returns false, so the window is just
    // destroyed here.
    if (!window->Initialize())
        return nullptr;
    return window;
}

} // namespace studio
