#pragma once
// The overlay of contact names: the name of each named contact in a box outside the element beside it.

#include "studio/fbd_paint/CFBDDrawContactLabels.h"

namespace studio {

class CFBDDrawContName : public CFBDDrawContactLabels {
public:
    using CFBDDrawContactLabels::CFBDDrawContactLabels;

    // Inputs from the first index on, then every output.
    void DrawContactNames(const CFBDElement& element, size_t firstInput);

protected:
    void DrawLabels(const CFBDElement& element, size_t firstInput) override { DrawContactNames(element, firstInput); }
};

} // namespace studio
