/*
 * Answers a diagram document's questions by forwarding them to the project manager, so the answers
 * given here are read at each call and not kept. Requests to the value updater leave as broadcast
 * messages through the sender, which the constructor subscribes to the mediator.
 */
#include "studio/fbd_view/ProjectFbdDocumentHost.h"

#include "studio/project/CProjectManager.h"
#include "studio/shell/ShellServices.h"
#include "studio/shell/mediator/Mediator.h"
#include "studio/xref/ProjectTypeCheck.h"

namespace studio {

ProjectFbdDocumentHost::ProjectFbdDocumentHost(CProjectManager& project, CKeyWordsStore& words, FileCloser closer)
    : project_(project), words_(words), closer_(std::move(closer)) {
    mediator::Mediator::Instance().Subscribe(sender_);
}

bool ProjectFbdDocumentHost::IsDebugRunning() const {
    return project_.IsDebugging();
}

bool ProjectFbdDocumentHost::IsRemoteDebug() const {
    return project_.Values().debugRemote != 0;
}

std::int32_t ProjectFbdDocumentHost::GetRunTimeSystem() const {
    // Only the low byte counts: an m_rts of 0x0102 would be reported as 2.
    return project_.GetTargetCode().m_rts & 0xFF;
}

bool ProjectFbdDocumentHost::SendToValueUpdater(std::uint32_t code, void* data) {
    mediator::MediatorMessage message(code, data, mediator::MediatorMessage::BroadcastRequest);
    sender_.Send(message);
    // Read right after Send returns, so only a receiver that marks the message during the call
    // counts.
    return message.handled != 0;
}

int ProjectFbdDocumentHost::GetIdeMode() const {
    // The qualification reaches the free function; a bare GetIdeMode() would call this method
    // again without end.
    return ::studio::GetIdeMode();
}

std::uint32_t ProjectFbdDocumentHost::GetPlatformVersionId() const {
    return project_.GetTargetCode().m_ver;
}

void ProjectFbdDocumentHost::SetProjectModified() {
    project_.SetModified(true);
}

void ProjectFbdDocumentHost::CloseProjectFile(const std::string& fileName) {
    // Calling an empty std::function throws, so without a closer the request is ignored.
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
