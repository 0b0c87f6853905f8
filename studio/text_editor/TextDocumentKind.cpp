/*
 * Builds the document template for text programs, joining their kind, extension and file filter to
 * an editor-document factory.
 */
#include "studio/text_editor/TextDocumentKind.h"

#include "studio/text_editor/CSTEditorDoc.h"

namespace studio {

DocumentTemplate MakeTextDocumentTemplate() {
    return DocumentTemplate{TextDocument, TextProgramExtension, "Текстовые программы (*.lg)",
                            [] { return std::make_unique<CSTEditorDoc>(); }};
}

} // namespace studio
