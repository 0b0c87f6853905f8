/*
 * Opens, finds and closes program documents and owns them while they are open. Templates supply
 * the creating function for each document kind, and paths are normalised before they are stored at
 * opening or looked up. A document reports through its event sink to OnDocumentEvent, which either
 * closes it or passes the event to the listeners. Closing goes from the save question to the
 * windows and then to Forget, after which pointers to the document are dead.
 */
#include "studio/shell/documents/DocumentManager.h"

#include "platform/win/AnsiCompare.h"

#include <algorithm>
#include <filesystem>

namespace studio {

namespace {

// One file has one path however it was named: relative to the working folder or with "." and "..".
std::string NormalPath(const std::string& path) {
    // The error_code form does not throw; on failure the path is normalised as given. The work is
    // on the text alone, so symbolic links are not resolved. In folder /work, "sub/../a.fbp"
    // becomes "/work/a.fbp".
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return (error ? std::filesystem::path(path) : absolute).lexically_normal().string();
}

} // namespace

DocumentManager::DocumentManager() = default;

// The documents go without telling anyone: their listeners are going too.
DocumentManager::~DocumentManager() = default;

// There is one template per document kind. A later one replaces the earlier in its position, so
// the order of the filters stays.
void DocumentManager::AddTemplate(DocumentTemplate documentTemplate) {
    const auto same = std::find_if(templates_.begin(), templates_.end(), [&](const DocumentTemplate& held) {
        return held.documentKind == documentTemplate.documentKind;
    });
    if (same != templates_.end()) {
        *same = std::move(documentTemplate);
    } else {
        templates_.push_back(std::move(documentTemplate));
    }
}

bool DocumentManager::HasTemplate(std::int32_t documentKind) const {
    return FindTemplate(documentKind) != nullptr;
}

std::vector<std::string> DocumentManager::GetFilters() const {
    std::vector<std::string> filters;
    for (const DocumentTemplate& held : templates_) {
        if (!held.filter.empty()) {
            filters.push_back(held.filter);
        }
    }
    return filters;
}

bool DocumentManager::CanOpenFile(const std::string& path) const {
    return FindTemplateOfFile(path) != nullptr;
}

// A template without a creating function counts as missing, so callers may call create unchecked.
// The pointer leads into templates_ and may dangle after AddTemplate.
const DocumentTemplate* DocumentManager::FindTemplate(std::int32_t documentKind) const {
    const auto found = std::find_if(templates_.begin(), templates_.end(), [documentKind](const DocumentTemplate& held) {
        return held.documentKind == documentKind && held.create;
    });
    return found == templates_.end() ? nullptr : &*found;
}

const DocumentTemplate* DocumentManager::FindTemplateOfFile(const std::string& path) const {
    const std::string extension = std::filesystem::path(path).extension().string();
    const auto found = std::find_if(templates_.begin(), templates_.end(), [&](const DocumentTemplate& held) {
        // A template without a filter is not found by file name, just as GetFilters leaves it out.
        // The held extension must include the dot, since extension() returns ".fbp".
        return !held.filter.empty() && held.create && win::lstrcmpiA(extension, held.extension) == 0;
    });
    return found == templates_.end() ? nullptr : &*found;
}

CProgramDoc* DocumentManager::OpenDocumentFile(const std::string& path, bool activate) {
    const DocumentTemplate* kind = FindTemplateOfFile(path);
    if (kind == nullptr) {
        return nullptr;
    }
    if (CProgramDoc* open = FindDocument(path)) {
        return OpenDocument(path, open->GetFrameState(), activate);
    }
    // A file not yet open starts as a program of category 0, with the kind its extension gives.
    return OpenDocument(path, FrameState{kind->documentKind, FrameState::Program, 0}, activate);
}

bool DocumentManager::CreateEmptyFile(const std::string& path, const FrameState& state) {
    const DocumentTemplate* kind = FindTemplate(state.documentKind);
    if (kind == nullptr) {
        return false;
    }
    // This document is temporary: it never enters documents_ and has no event sink, so listeners
    // hear nothing of it, and it is destroyed on return.
    const std::unique_ptr<CProgramDoc> document = kind->create();
    if (document == nullptr || !document->SetPathName(NormalPath(path))) {
        return false;
    }
    document->SetFrameState(state);
    return document->Save(0);
}

CProgramDoc* DocumentManager::OpenDocument(const std::string& path, const FrameState& state, bool activate) {
    if (CProgramDoc* open = FindDocument(path)) {
        if (activate) {
            open->ActivateFrame();
        }
        return open;
    }
    const DocumentTemplate* kind = FindTemplate(state.documentKind);
    if (kind == nullptr) {
        return nullptr;
    }
    std::unique_ptr<CProgramDoc> document = kind->create();
    const std::string normal = NormalPath(path);
    if (document == nullptr || !document->SetPathName(normal)) {
        return nullptr;
    }
    document->SetFrameState(state);
    // On failure the document is simply destroyed; the list is unchanged and no event goes out.
    if (!document->Open(normal, activate)) {
        return nullptr;
    }
    // The sink is set only after Open, so events told while loading reach nobody and Opened is the
    // first one listeners hear. The document is in the list by then, so a listener can look it up.
    document->SetEventSink([this](CProgramDoc& changed, DocumentEvent event) { OnDocumentEvent(changed, event); });
    CProgramDoc* opened = document.get();
    documents_.push_back(std::move(document));
    Tell(DocumentEvent::Opened, *opened);
    return opened;
}

CProgramDoc* DocumentManager::FindDocument(const std::string& path) const {
    const std::string wanted = NormalPath(path);
    const auto found = std::find_if(documents_.begin(), documents_.end(),
                                    [&](const auto& document) { return document->GetPathName() == wanted; });
    return found == documents_.end() ? nullptr : found->get();
}

// Folder and letter case are ignored; of two open files with the same name, the one opened first
// is returned.
CProgramDoc* DocumentManager::FindDocumentByFileName(const std::string& fileName) const {
    const auto found = std::find_if(documents_.begin(), documents_.end(), [&](const auto& document) {
        return win::lstrcmpiA(document->GetFileName(), fileName) == 0;
    });
    return found == documents_.end() ? nullptr : found->get();
}

CProgramDoc* DocumentManager::GetActiveProgramDoc() const {
    // The active document may be of another kind, or there may be none; the cast gives null for
    // both.
    return activeDocument_ ? dynamic_cast<CProgramDoc*>(activeDocument_()) : nullptr;
}

// With ask false unsaved changes are not asked about. True means the named window closed: a
// document with other windows stays held, otherwise it is destroyed and the caller's reference is
// dead.
bool DocumentManager::CloseDocument(CProgramDoc& document, const FrameState& state, bool ask) {
    if (ask && !document.SaveModified()) {
        return false;
    }
    if (!document.CloseWindow(state)) {
        return false;
    }
    if (document.HasNoWindow()) {
        Forget(document);
    }
    return true;
}

std::vector<std::unique_ptr<CProgramDoc>>::iterator DocumentManager::Held(const CProgramDoc* document) {
    // Only addresses are compared, so the pointer may belong to a document that is already gone.
    return std::find_if(documents_.begin(), documents_.end(),
                        [document](const auto& owned) { return owned.get() == document; });
}

void DocumentManager::Forget(CProgramDoc& document) {
    if (Held(&document) == documents_.end()) {
        return;
    }
    // Listeners learn of it while it still stands; it goes after.
    Tell(DocumentEvent::Closed, document);
    // Looked up again, as a listener may have opened or closed documents and so invalidated an
    // earlier iterator.
    if (const auto held = Held(&document); held != documents_.end()) {
        // Moved out first, so the document is destroyed only after the list has dropped its entry.
        const std::unique_ptr<CProgramDoc> closed = std::move(*held);
        documents_.erase(held);
    }
}

bool DocumentManager::CloseDocument(CProgramDoc& document) {
    return CloseDocument(document, FrameState{FrameState::CloseAllWindows, 0, 0}, true);
}

bool DocumentManager::CloseAllDocuments() {
    // All questions come before the first close, so a Cancel leaves every window open; documents
    // already answered with Yes stay saved.
    for (const auto& document : documents_) {
        if (!document->SaveModified()) {
            return false;
        }
    }
    // Closing erases from documents_, so the second pass walks a copy of the pointers. Held skips
    // a document that went while another was closing.
    std::vector<CProgramDoc*> open;
    for (const auto& document : documents_) {
        open.push_back(document.get());
    }
    for (CProgramDoc* document : open) {
        if (Held(document) != documents_.end() &&
            !CloseDocument(*document, FrameState{FrameState::CloseAllWindows, 0, 0}, false)) {
            return false;
        }
    }
    return documents_.empty();
}

int DocumentManager::AddListener(Listener listener) {
    // Ids count up and the map is ordered by them, so listeners are told in the order they were
    // added.
    listeners_.emplace(nextListener_, std::move(listener));
    return nextListener_++;
}

void DocumentManager::RemoveListener(int id) {
    listeners_.erase(id);
}

void DocumentManager::OnDocumentEvent(CProgramDoc& document, DocumentEvent event) {
    if (event == DocumentEvent::CloseRequested) {
        // Listeners do not hear of the request, only of Closed if it succeeds. The close may
        // destroy the document, so the reference is not used afterwards.
        CloseDocument(document);
    } else {
        Tell(event, document);
    }
}

void DocumentManager::Tell(DocumentEvent event, CProgramDoc& document) {
    // A listener may add or remove listeners while it is told.
    const std::map<int, Listener> listeners = listeners_;
    // Going through the copy, a listener removed during this round is still called once more, and
    // one added is first told of the next event.
    for (const auto& [id, listener] : listeners) {
        listener(event, document);
    }
}

} // namespace studio
