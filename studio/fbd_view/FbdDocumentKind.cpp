/*
 * Builds the template from which the document manager makes each diagram document.
 */
#include "studio/fbd_view/FbdDocumentKind.h"

#include "studio/fbd_view/FbdProjectDocument.h"

namespace studio {

DocumentTemplate MakeFbdDocumentTemplate(FbdDocumentHost& host, CKeyWordsStore& words, ProjectOutput* output,
                                         FbdCommandDialogsMaker makeDialogs) {
    return DocumentTemplate{FbdDocument, FbdProgramExtension, "Файлы ФБД (*.dfb)",
                            [&host, &words, output, makeDialogs = std::move(makeDialogs)] {
                                // The maker is passed on without being moved, so the lambda can
                                // serve any number of documents.
                                return std::make_unique<FbdProjectDocument>(host, words, output, makeDialogs);
                            }};
}

} // namespace studio
