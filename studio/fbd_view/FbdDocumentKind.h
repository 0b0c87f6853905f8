#pragma once
// The diagram programs (.dfb) as a kind of document: the program registers it with the document manager, which
// then opens them from the project window, File > Open, an output line's place or the debugger.

#include "studio/shell/documents/DocumentTemplate.h"

namespace studio {

class CKeyWordsStore;
class FbdDialogSources;
class FbdDocumentHost;
class ProjectOutput;

inline constexpr const char* FbdProgramExtension = ".dfb";

// The host, the store, the output and the element dialogs' sources (null for none) must outlive every document
// made.
DocumentTemplate MakeFbdDocumentTemplate(FbdDocumentHost& host, CKeyWordsStore& words, ProjectOutput* output,
                                         FbdDialogSources* sources = nullptr);

} // namespace studio
