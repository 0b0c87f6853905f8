#pragma once
// The scheme of a diagram document and its selection, as the model's move and commenting visitors see them.

#include "studio/fbd_editor/FbdSelection.h"
#include "studio/fbd_model/FbdSchemeDocument.h"
#include "studio/fbd_storage/CFbdSchemeBuilder.h"

namespace studio {

class FbdDocumentScheme final : public FbdSchemeDocument {
public:
    FbdDocumentScheme(CFbdSchemeBuilder& scheme, const FbdSelection& selection)
        : scheme_(scheme), selection_(selection) {}

    FbdScheme& GetSchemeBuilder() override { return scheme_; }
    bool IsElementMoving(int32_t kind, int32_t id) const override { return selection_.IsElementMoving(kind, id); }

private:
    CFbdSchemeBuilder& scheme_;
    const FbdSelection& selection_;
};

} // namespace studio
