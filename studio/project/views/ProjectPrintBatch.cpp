/*
 * Carries out the steps of a print batch by forwarding them to the project manager, with files
 * named by their names in the project. Printing acts on the active document, so a file must be
 * opened and activated before its turn.
 */
#include "studio/project/views/ProjectPrintBatch.h"

#include "studio/project/views/CIdeProjectManager.h"

namespace studio {

bool ProjectPrintBatch::FindFile(const std::string& name) {
    return projectManager_.HasFile(name);
}

bool ProjectPrintBatch::IsOpen(const std::string& name) {
    return projectManager_.FindDocument(name) != nullptr;
}

bool ProjectPrintBatch::Open(const std::string& name) {
    // The frame state comes from the model, since the batch knows only the name.
    return projectManager_.OpenDocument(name, projectManager_.GetModel().GetFileFrameState(name), true) != nullptr;
}

void ProjectPrintBatch::Activate(const std::string& name) {
    projectManager_.GoToError(name, nullptr);
}

// No active document gives None, and each kind other than text counts as a diagram.
PrintableDocument ProjectPrintBatch::GetActiveDocument() {
    const CProgramDoc* active = projectManager_.GetActiveProgramDoc();
    if (active == nullptr) {
        return PrintableDocument::None;
    }
    if (active->GetFrameState().documentKind == TextDocument) {
        return PrintableDocument::Text;
    }
    // Diagrams are shown read-only here, by a view that does not print.
    return PrintableDocument::DiagramWithoutView;
}

void ProjectPrintBatch::PrintActive() {
    // Does nothing when no document is active.
    if (CProgramDoc* active = projectManager_.GetActiveProgramDoc()) {
        active->PrintDocument();
    }
}

void ProjectPrintBatch::Close(const std::string& name) {
    projectManager_.CloseDocument(name, projectManager_.GetModel().GetFileFrameState(name), false);
}

void ProjectPrintBatch::SaveAll() {
    projectManager_.SaveAll(0);
}

} // namespace studio
