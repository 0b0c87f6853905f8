/*
 * Holds a fixed table of paper formats and searches it by code.
 */
#include "studio/shell/services/PaperFormats.h"

#include <algorithm>

namespace studio {

namespace {

// A4 has to stay first, because FindPaperFormat returns the first entry for a code it does not
// find.
constexpr PaperFormat Formats[] = {
    {9, "A4", 210, 297},      {8, "A3", 297, 420},        {11, "A5", 148, 210},
    {1, "Letter", 216, 279},  {5, "Legal", 216, 356},
};

} // namespace

std::span<const PaperFormat> PaperFormatList() {
    return Formats;
}

const PaperFormat& FindPaperFormat(std::uint16_t code) {
    const auto found =
        std::find_if(std::begin(Formats), std::end(Formats), [code](const PaperFormat& f) { return f.code == code; });
    return found == std::end(Formats) ? Formats[0] : *found;
}

} // namespace studio
