#pragma once
// A kind of document an editor registers with the document manager: the document kind it stands for, the
// extension of its files, the file dialog's filter and how an empty document of it is made.

#include "studio/shell/documents/CProgramDoc.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace studio {

struct DocumentTemplate {
    std::int32_t documentKind = 0;
    // With the dot, as ".lg".
    std::string extension;
    // As "Name (*.ext)"; a kind without one is opened only by whoever names its document kind (the project).
    std::string filter;
    // An empty document; it opens its file itself.
    std::function<std::unique_ptr<CProgramDoc>()> create;
};

} // namespace studio
