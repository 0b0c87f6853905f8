#pragma once
// A diagram program opened in the IDE: the document with its two windows, shown as soon as it is opened and
// showing the page its frame state names whenever it is brought up again.

#include "studio/fbd_editor/CFBDEditorDoc.h"
#include "studio/fbd_view/FbdDocumentFrames.h"

namespace studio {

class FbdProjectDocument final : public CFBDEditorDoc {
public:
    // The host, the store and the output (null for none) must outlive the document.
    FbdProjectDocument(FbdDocumentHost& host, CKeyWordsStore& words, ProjectOutput* output,
                       FbdCommandDialogsMaker makeDialogs);
    ~FbdProjectDocument() override;

    bool Open(const std::string& path, bool activate) override;
    void ActivateFrame() override;

    FbdDocumentFrames& Frames() { return frames_; }

private:
    FbdDocumentFrames frames_;
};

} // namespace studio
