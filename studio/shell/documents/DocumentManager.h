#pragma once
// The one list of the IDE's open documents. Editors register their kinds of documents; the document manager
// opens each file once (opening it again brings its window up), finds documents by path or file name, closes
// them asking to save, and tells its listeners (the project manager, the command states) what happens to them.

#include "studio/shell/documents/CProgramDoc.h"
#include "studio/shell/documents/DocumentTemplate.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace studio {

class DocumentManager {
public:
    using Listener = std::function<void(DocumentEvent event, CProgramDoc& document)>;
    // The document of the frame's active window, whatever it is; null without one.
    using ActiveDocumentQuery = std::function<CDocAbstract*()>;

    DocumentManager();
    ~DocumentManager();
    DocumentManager(const DocumentManager&) = delete;
    DocumentManager& operator=(const DocumentManager&) = delete;

    // Takes the place of a template of the same document kind.
    void AddTemplate(DocumentTemplate documentTemplate);
    bool HasTemplate(std::int32_t documentKind) const;
    // The filters of the kinds opened by file name, in the order they were added.
    std::vector<std::string> GetFilters() const;
    // Whether a kind opened by file name takes the file (by its extension).
    bool CanOpenFile(const std::string& path) const;

    // The document of a file of a kind opened by file name, as File > Open and the command line open it; null
    // when no kind takes the file or it cannot be read.
    CProgramDoc* OpenDocumentFile(const std::string& path, bool activate = true);
    // The document of the file, made by the template of the state's document kind and opened, or the open one
    // brought up; null when no template fits or the file cannot be read.
    CProgramDoc* OpenDocument(const std::string& path, const FrameState& state, bool activate);
    // Writes the file of a new, empty document of the state's kind (an empty scheme of the unit kind, an empty
    // text), as the template's document saves it; false when no template fits or the file cannot be written (the
    // document has said why).
    bool CreateEmptyFile(const std::string& path, const FrameState& state);
    CProgramDoc* FindDocument(const std::string& path) const;
    // The first document whose file name (with extension) matches, ignoring case.
    CProgramDoc* FindDocumentByFileName(const std::string& fileName) const;
    void SetActiveDocumentQuery(ActiveDocumentQuery query) { activeDocument_ = std::move(query); }
    CProgramDoc* GetActiveProgramDoc() const;
    const std::vector<std::unique_ptr<CProgramDoc>>& GetDocuments() const { return documents_; }

    // Closes the window the state names, asking first to save with the flag; the document leaves the list once
    // no window of it remains. False when the engineer keeps it or a window stays open.
    bool CloseDocument(CProgramDoc& document, const FrameState& state, bool ask);
    // Every window of the document, asking to save first.
    bool CloseDocument(CProgramDoc& document);
    // Asks to save every changed document, then closes them all; false, with nothing closed, when the engineer
    // keeps one.
    bool CloseAllDocuments();

    // The id of the listener, for RemoveListener.
    int AddListener(Listener listener);
    void RemoveListener(int id);

private:
    const DocumentTemplate* FindTemplate(std::int32_t documentKind) const;
    const DocumentTemplate* FindTemplateOfFile(const std::string& path) const;
    std::vector<std::unique_ptr<CProgramDoc>>::iterator Held(const CProgramDoc* document);
    // The document whose last window closed leaves the list.
    void Forget(CProgramDoc& document);
    void OnDocumentEvent(CProgramDoc& document, DocumentEvent event);
    void Tell(DocumentEvent event, CProgramDoc& document);

    std::vector<DocumentTemplate> templates_;
    std::vector<std::unique_ptr<CProgramDoc>> documents_;
    std::map<int, Listener> listeners_;
    int nextListener_ = 1;
    ActiveDocumentQuery activeDocument_;
};

} // namespace studio
