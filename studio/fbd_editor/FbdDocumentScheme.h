#pragma once
// The diagram document as the model's move and commenting visitors see it.

#include "studio/fbd_editor/CFBDEditorDoc.h"
#include "studio/fbd_model/FbdSchemeDocument.h"

namespace studio {

class FbdDocumentScheme final : public FbdSchemeDocument {
public:
    explicit FbdDocumentScheme(CFBDEditorDoc& document) : document_(document) {}

    FbdScheme& GetSchemeBuilder() override { return *document_.GetSchemeBuilder(); }
    bool IsElementMoving(int32_t kind, int32_t id) const override {
        return document_.Selection().IsElementMoving(kind, id);
    }

private:
    CFBDEditorDoc& document_;
};

} // namespace studio
