#pragma once
// The paper formats the page setup offers, by the printer paper codes the page settings carry, with their
// sizes in portrait.

#include <cstdint>
#include <span>

namespace studio {

struct PaperFormat {
    std::uint16_t code;
    const char* name;
    int widthMm;
    int heightMm;
};

namespace PaperCodes {
inline constexpr std::uint16_t A4 = 9;
}

std::span<const PaperFormat> PaperFormatList();
// The format of a code; A4 for a code not in the list.
const PaperFormat& FindPaperFormat(std::uint16_t code);

} // namespace studio
