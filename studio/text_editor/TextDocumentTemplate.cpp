/*
 * Holds the open text documents of the IDE, one per normalised path. Opening first looks among the
 * held documents and loads the file only when none matches; closing destroys the document, so
 * pointers handed out earlier end with it.
 */
#include "studio/text_editor/TextDocumentTemplate.h"

#include "platform/win/AnsiCompare.h"
#include "studio/text_editor/CChildFrame.h"
#include "studio/text_editor/CSTEditorDoc.h"

#include <algorithm>
#include <filesystem>

namespace studio {

namespace {

// Paths are compared as text, so relative ones are made absolute and "a/../b.lg" ends as "b.lg"
// first. If that fails, the given path is normalised as it is.
std::string NormalPath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return (error ? std::filesystem::path(path) : absolute).lexically_normal().string();
}

} // namespace

// Defined here, where CSTEditorDoc is a complete type, because the vector of unique_ptr must be
// able to delete it.
TextDocumentTemplate::TextDocumentTemplate() = default;

TextDocumentTemplate::~TextDocumentTemplate() = default;

bool TextDocumentTemplate::Matches(const std::string& path) const {
    return win::lstrcmpiA(std::filesystem::path(path).extension().string(), Extension) == 0;
}

std::string TextDocumentTemplate::GetFilter() const {
    return "Текстовые программы (*.lg)";
}

bool TextDocumentTemplate::OpenDocumentFile(const std::string& path) {
    return OpenDocument(path) != nullptr;
}

CSTEditorDoc* TextDocumentTemplate::FindDocument(const std::string& path) const {
    const std::string wanted = NormalPath(path);
    const auto found = std::find_if(documents_.begin(), documents_.end(),
                                    [&](const auto& document) { return document->GetPathName() == wanted; });
    return found == documents_.end() ? nullptr : found->get();
}

CSTEditorDoc* TextDocumentTemplate::OpenDocument(const std::string& path) {
    if (CSTEditorDoc* open = FindDocument(path)) {
        open->Show();
        return open;
    }
    // Until the file is read and shown the document is held only locally, so a failure destroys it
    // and leaves documents_ unchanged.
    auto document = std::make_unique<CSTEditorDoc>();
    document->SetPathName(NormalPath(path));
    if (!document->Open(document->GetPathName()) || !document->Show()) {
        return nullptr;
    }
    CSTEditorDoc* shown = document.get();
    shown->GetFrame()->SetCloseRequest([this, shown] { CloseDocument(shown); });
    documents_.push_back(std::move(document));
    return shown;
}

bool TextDocumentTemplate::CloseDocument(CSTEditorDoc* document) {
    if (!document->SaveModified()) {
        return false;
    }
    document->Close();
    std::erase_if(documents_, [document](const auto& held) { return held.get() == document; });
    return true;
}

} // namespace studio
