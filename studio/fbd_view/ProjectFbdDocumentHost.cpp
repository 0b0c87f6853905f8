#include "studio/fbd_view/ProjectFbdDocumentHost.h"

#include "studio/project/CProjectManager.h"
#include "studio/shell/ShellServices.h"
#include "studio/xref/ProjectTypeCheck.h"

namespace studio {

int ProjectFbdDocumentHost::GetIdeMode() const {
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

void ProjectFbdDocumentHost::MarkTypesChanged() {
    project_.GetModel().MarkTypesChanged();
}

} // namespace studio
