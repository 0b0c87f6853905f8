#pragma once
// The text programs (.lg) the IDE opens by path: from the command line, File > Open, or another part of
// the IDE that names a file (an output line's place, the debugger's position). Each file opens once; its
// window's close box asks to save and closes it.

#include "studio/shell/DocumentTemplate.h"

#include <memory>
#include <string>
#include <vector>

namespace studio {

class CSTEditorDoc;

class TextDocumentTemplate : public DocumentTemplate {
public:
    static constexpr const char* Extension = ".lg";

    TextDocumentTemplate();
    ~TextDocumentTemplate() override;

    bool Matches(const std::string& path) const override;
    std::string GetFilter() const override;
    bool OpenDocumentFile(const std::string& path) override;

    // The document of the file, opened and shown (or brought up when it is open); null when the file cannot
    // be read.
    CSTEditorDoc* OpenDocument(const std::string& path);
    CSTEditorDoc* FindDocument(const std::string& path) const;
    // Asks to save, closes the window and forgets the document; false when the user keeps it.
    bool CloseDocument(CSTEditorDoc* document);
    const std::vector<std::unique_ptr<CSTEditorDoc>>& GetDocuments() const { return documents_; }

private:
    std::vector<std::unique_ptr<CSTEditorDoc>> documents_;
};

} // namespace studio
