#pragma once
// The text programs (.lg) as a kind of document: the program registers it with the document manager, which
// then opens them from the project, the command line, File > Open, an output line's place or the debugger.

#include "studio/shell/documents/DocumentTemplate.h"

namespace studio {

inline constexpr const char* TextProgramExtension = ".lg";

DocumentTemplate MakeTextDocumentTemplate();

} // namespace studio
