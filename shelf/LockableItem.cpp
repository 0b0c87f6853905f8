/*
 * Implements the shared property accessors: getters check the output pointer, setters check the
 * lock first, and text is converted between UTF-8 fields and BSTR arguments.
 */
#include "shelf/LockableItem.h"

#include "platform/win/CodePage.h"
#include "shelf/ShelfErrors.h"

#include <string_view>

namespace shelf {

std::string TextOf(BSTR text) {
    return text ? win::Utf16ToUtf8(std::u16string_view(text)) : std::string();
}

HRESULT LockableItem::GetText(const std::string& text, BSTR* out) {
    if (!out) {
        return E_POINTER;
    }
    *out = nullptr;
    if (text.empty()) {
        return S_OK;
    }
    return com::Guarded([&] { *out = com::Bstr::FromUtf8(text).Detach(); }, CurrentFailure);
}

HRESULT LockableItem::PutText(std::string& field, BSTR value) const {
    if (locked_) {
        return E_FAIL;
    }
    // The conversion finishes before the assignment, so a failed one leaves the field as it was.
    return com::Guarded([&] { field = TextOf(value); }, CurrentFailure);
}

HRESULT LockableItem::GetFlag(std::uint32_t flags, std::uint32_t bit, LONG* out) {
    if (!out) {
        return E_POINTER;
    }
    *out = (flags & bit) ? 1 : 0;
    return S_OK;
}

HRESULT LockableItem::PutFlag(std::uint32_t& flags, std::uint32_t bit, LONG value) const {
    if (locked_) {
        return E_FAIL;
    }
    // Only the given bit changes: flags 5 with bit 1 become 4 for value 0 and stay 5 for value 2.
    flags = value ? (flags | bit) : (flags & ~bit);
    return S_OK;
}

} // namespace shelf
