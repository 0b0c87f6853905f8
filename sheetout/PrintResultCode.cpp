/*
 * Finds the explanation of a printing result by searching a small table that pairs each code with
 * a string id.
 */
#include "sheetout/PrintResultCode.h"

#include "sheetout/SheetOutStrings.h"

#include <array>
#include <utility>

namespace sheetout {

namespace print_result {

std::optional<std::string_view> Text(HRESULT code) {
    // The invalid metafile shares the text of the invalid bitmap.
    static constexpr std::array<std::pair<HRESULT, int>, 9> kCodes = {{
        {kPrinted, 1},
        {kNoPrinterInformation, 2},
        {kInvalidBitmap, 3},
        {kStartDocumentFailed, 4},
        {kStartPageFailed, 5},
        {kNoPageSettings, 6},
        {kEndPageFailed, 7},
        {kNoDocumentName, 8},
        {kInvalidMetafile, 3},
    }};
    // The array size must match its entries: a spare slot would hold {0, 0} and make code 0 look
    // known.
    for (const auto& [known, id] : kCodes) {
        if (known == code)
            return sheetout_strings::Load(id);
    }
    return std::nullopt;
}

} // namespace print_result

} // namespace sheetout
