#pragma once
// The overlay of contact data types: the short type name of each contact in a box inside the element beside it.

#include "studio/fbd_paint/CFBDDrawContactLabels.h"

namespace studio {

class CFBDDrawContType : public CFBDDrawContactLabels {
public:
    using CFBDDrawContactLabels::CFBDDrawContactLabels;

    void VisitMessage(CFBDElemMessage* element) override;

    // Inputs from the first index on, then every output.
    void DrawContactTypes(const CFBDElement& element, size_t firstInput);

protected:
    void DrawLabels(const CFBDElement& element, size_t firstInput) override { DrawContactTypes(element, firstInput); }
};

} // namespace studio
