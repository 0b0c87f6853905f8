#include "studio/fbd_view/FbdDocumentKind.h"

#include "studio/fbd_view/FbdProjectDocument.h"

namespace studio {

DocumentTemplate MakeFbdDocumentTemplate(FbdDocumentHost& host, CKeyWordsStore& words, ProjectOutput* output,
                                         FbdDialogSources* sources) {
    return DocumentTemplate{FbdDocument, FbdProgramExtension, "Файлы ФБД (*.dfb)", [&host, &words, output, sources] {
                                return std::make_unique<FbdProjectDocument>(host, words, output, sources);
                            }};
}

} // namespace studio
