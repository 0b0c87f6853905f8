#pragma once
// What the library, function, argument and result objects share: the lock of a password-protected library, under
// which every change is refused with E_FAIL and no error information, and the property conventions of their
// interfaces (an empty text is a null BSTR; flags read as 1 or 0 and are set by any non-zero value).

#include "platform/com/Bstr.h"
#include "platform/com/HResult.h"

#include <cstdint>
#include <string>

namespace shelf {

// The text of a BSTR argument in UTF-8, up to its first zero character; a null BSTR is the empty text.
std::string TextOf(BSTR text);

class LockableItem {
public:
    bool IsLocked() const { return locked_; }

protected:
    void StoreLock(bool locked) { locked_ = locked; }

    static HRESULT GetText(const std::string& text, BSTR* out);
    HRESULT PutText(std::string& field, BSTR value) const;
    static HRESULT GetFlag(std::uint32_t flags, std::uint32_t bit, LONG* out);
    HRESULT PutFlag(std::uint32_t& flags, std::uint32_t bit, LONG value) const;

    template <class T> static HRESULT GetValue(const T& field, T* out) {
        if (!out) {
            return E_POINTER;
        }
        *out = field;
        return S_OK;
    }
    template <class T> HRESULT PutValue(T& field, T value) const {
        if (locked_) {
            return E_FAIL;
        }
        field = value;
        return S_OK;
    }

private:
    bool locked_ = false;
};

} // namespace shelf
