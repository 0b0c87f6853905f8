#pragma once
// The scheme as it goes on paper: a top-level element (a block with all it holds) that fits on one sheet but
// would be cut by a sheet's border is moved to the start of the next sheet, and with it everything that starts
// beyond it, across and down. The lines follow: their ends stay on their contacts, their bends move with the
// column and the row they lie in. The scheme takes that layout while it lives and gets its own back afterwards.

#include "studio/fbd_model/CFBDConnection.h"
#include "studio/fbd_model/FbdGeometry.h"

#include <cstdint>
#include <vector>

namespace studio {

class CFBDElement;
class FbdScheme;

class FbdPrintLayout {
public:
    // From this coordinate on, everything moves on by `shift` more.
    struct Break {
        int32_t at = 0;
        int32_t shift = 0;

        bool operator==(const Break&) const = default;
    };
    // An element's extent along one axis, from its start to its end (not held).
    struct Span {
        int32_t start = 0;
        int32_t end = 0;
    };

    // Lays the scheme out on sheets of the size (scheme units); a sheet of no size leaves it as it is.
    FbdPrintLayout(const FbdScheme& scheme, FbdSize sheet);
    ~FbdPrintLayout();
    FbdPrintLayout(const FbdPrintLayout&) = delete;
    FbdPrintLayout& operator=(const FbdPrintLayout&) = delete;

    // Where the sheets of the size must break along one axis so that none of the spans that fits on one is cut,
    // in the order of the coordinates.
    static std::vector<Break> Breaks(std::vector<Span> spans, int32_t sheet);
    // How far a coordinate moves for the breaks.
    static int32_t ShiftAt(const std::vector<Break>& breaks, int32_t coordinate);

private:
    struct KeptElement {
        CFBDElement* element;
        FbdPoint place;
    };
    struct KeptLine {
        CFBDConnection* line;
        std::vector<CFBDConnection::RoutePoint> points;
    };

    std::vector<KeptElement> elements_;
    std::vector<KeptLine> lines_;
};

} // namespace studio
