/*
 * Keeps a document's path, names and modified flag, and asks about unsaved changes before a close.
 * Changes of the flag go out through the event sink; saving itself is left to the derived
 * document.
 */
#include "studio/shell/documents/CProgramDoc.h"

#include "platform/ui/MessageService.h"
#include "studio/shell/ShellTexts.h"

#include <filesystem>
#include <string_view>

namespace studio {

namespace {

constexpr std::string_view SaveChangesQuestion = "Сохранить изменения в %1?";

} // namespace

CProgramDoc::CProgramDoc() = default;

CProgramDoc::~CProgramDoc() = default;

// An empty path leaves the old values alone. A bare "main.fbp" is stored but still gives false, as
// it has no folder.
bool CProgramDoc::SetPathName(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    path_ = path;
    const std::filesystem::path split(path);
    folder_ = split.has_parent_path() ? split.parent_path().string() : std::string();
    fileName_ = split.filename().string();
    name_ = split.stem().string();
    return !folder_.empty() && !fileName_.empty() && !name_.empty();
}

std::vector<CChildFrame*> CProgramDoc::GetFrames() const {
    if (CChildFrame* frame = GetFrame())
        return {frame};
    return {};
}

void CProgramDoc::SetFrameState(int kind, int unitKind, int category) {
    frameState_ = FrameState{kind, unitKind, category};
}

void CProgramDoc::SetModifiedFlag(bool modified) {
    // Only a real change is told, so setting the same value again stays silent.
    if (modified_ != modified) {
        modified_ = modified;
        Tell(DocumentEvent::ModifiedChanged);
    }
}

void CProgramDoc::Tell(DocumentEvent event) {
    if (eventSink_) {
        eventSink_(*this, event);
    }
}

bool CProgramDoc::SaveModified() {
    if (!IsModified()) {
        return true;
    }
    const std::string_view format = SaveChangesQuestion;
    const std::size_t at = format.find("%1");
    // Cut around the placeholder, so a "%1" inside the file name is left as it is.
    const std::string question = std::string(format.substr(0, at)) + fileName_ + std::string(format.substr(at + 2));
    switch (ui::GetMessageService().Show(question, ShellTexts::ApplicationTitle, ui::MessageIcon::Exclamation,
                                         ui::MessageButtons::YesNoCancel)) {
    case ui::MessageAnswer::Yes:
        // A failed save gives false like Cancel, which stops the close and keeps the changes.
        return Save(1);
    case ui::MessageAnswer::No:
        return true;
    default:
        return false;
    }
}

} // namespace studio
