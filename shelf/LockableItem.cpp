#include "shelf/LockableItem.h"

#include "platform/win/CodePage.h"

#include <new>
#include <string_view>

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
    try {
        *out = com::Bstr::FromUtf8(text).Detach();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT LockableItem::PutText(std::string& field, BSTR value) const {
    if (locked_) {
        return E_FAIL;
    }
    try {
        field = TextOf(value);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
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
    flags = value ? (flags | bit) : (flags & ~bit);
    return S_OK;
}
