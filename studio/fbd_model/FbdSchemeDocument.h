#pragma once
// The diagram editor's document as the move and commenting visitors see it. The editor's document is one;
// tests script it.

#include "studio/fbd_model/FbdScheme.h"

#include <cstdint>

namespace studio {

class FbdSchemeDocument {
public:
    virtual ~FbdSchemeDocument() = default;

    virtual FbdScheme& GetSchemeBuilder() = 0;
    // True when the scheme has a selected element of that kind and id: it moves with the selection. Kind 0, the
    // scheme itself, never moves.
    virtual bool IsElementMoving(int32_t kind, int32_t id) const = 0;
};

} // namespace studio
