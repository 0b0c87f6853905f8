#pragma once
// Result codes of the printing exports and the texts that explain them.

#include "platform/com/HResult.h"

#include <optional>
#include <string_view>

namespace sheetout {

namespace print_result {

inline constexpr HRESULT kPrinted = static_cast<HRESULT>(0x02830000);
inline constexpr HRESULT kNoPrinterInformation = static_cast<HRESULT>(0x82830001);
inline constexpr HRESULT kInvalidBitmap = static_cast<HRESULT>(0x82830002);
inline constexpr HRESULT kStartDocumentFailed = static_cast<HRESULT>(0x82830003);
inline constexpr HRESULT kStartPageFailed = static_cast<HRESULT>(0x82830004);
inline constexpr HRESULT kNoPageSettings = static_cast<HRESULT>(0x82830005);
inline constexpr HRESULT kEndPageFailed = static_cast<HRESULT>(0x82830006);
inline constexpr HRESULT kNoDocumentName = static_cast<HRESULT>(0x82830007);
inline constexpr HRESULT kInvalidMetafile = static_cast<HRESULT>(0x82830008);

// The text of a result code; none for a code that is not one of the above.
std::optional<std::string_view> Text(HRESULT code);

} // namespace print_result

} // namespace sheetout
