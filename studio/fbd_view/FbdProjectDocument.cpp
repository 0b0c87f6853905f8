#include "studio/fbd_view/FbdProjectDocument.h"

namespace studio {

FbdProjectDocument::FbdProjectDocument(FbdDocumentHost& host, CKeyWordsStore& words, ProjectOutput* output,
                                       FbdCommandDialogsMaker makeDialogs)
    : CFBDEditorDoc(&host), frames_(*this, host, words, output, std::move(makeDialogs)) {
    SetWindows(&frames_);
}

FbdProjectDocument::~FbdProjectDocument() {
    // The windows' views read the scheme the base destroys.
    frames_.DestroyDictionaryFrame();
    frames_.DestroySchemeFrame();
}

// The engineer is asked before an older scheme is converted.
bool FbdProjectDocument::Open(const std::string& path, bool) {
    return CFBDEditorDoc::Open(path, true) && Show();
}

void FbdProjectDocument::ActivateFrame() {
    Show();
}

} // namespace studio
