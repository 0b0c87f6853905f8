#pragma once
// The diagram programs (.dfb) as a kind of document: the program registers it with the document manager, which
// then opens them from the project window, File > Open, an output line's place or the debugger.

#include "studio/fbd_view/FbdCommandDialogsMaker.h"
#include "studio/shell/documents/DocumentTemplate.h"

namespace studio {

class CKeyWordsStore;
class FbdDocumentHost;
class ProjectOutput;

inline constexpr const char* FbdProgramExtension = ".dfb";

// The host, the store and the output (null for none) must outlive every document made; each document's view
// takes its commands' dialogs from the maker.
DocumentTemplate MakeFbdDocumentTemplate(FbdDocumentHost& host, CKeyWordsStore& words, ProjectOutput* output,
                                         FbdCommandDialogsMaker makeDialogs);

} // namespace studio
