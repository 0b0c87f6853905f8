#pragma once
// BSTR: UTF-16 text that knows its length (a 32-bit byte count stored before the first character)
// and so may hold zeros; it is also terminated by a zero for C callers. A null BSTR is the empty
// text. Whoever receives a BSTR through an out parameter frees it with SysFreeString.

#include "platform/com/Types.h"

#include <string>
#include <string_view>

using BSTR = OLECHAR*;

// Null in, null out; otherwise a copy up to the first zero.
BSTR SysAllocString(const OLECHAR* text);
// `length` characters from `text`, or zeros when `text` is null. Null when memory runs out.
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
void SysFreeString(BSTR text);
UINT SysStringLen(BSTR text);
UINT SysStringByteLen(BSTR text);
// Replaces *text with a copy of `source`; false, with *text untouched, when memory runs out.
INT SysReAllocString(BSTR* text, const OLECHAR* source);
INT SysReAllocStringLen(BSTR* text, const OLECHAR* source, UINT length);

namespace com {

// The text of a BSTR that stays the caller's, to its full length (zeros included); null is the empty text.
std::string ToUtf8(BSTR text);

// An owned BSTR.
class Bstr {
public:
    Bstr() = default;
    explicit Bstr(std::u16string_view text);
    Bstr(const Bstr& other);
    Bstr(Bstr&& other) noexcept;
    Bstr& operator=(const Bstr& other);
    Bstr& operator=(Bstr&& other) noexcept;
    ~Bstr();

    static Bstr FromUtf8(std::string_view utf8);
    // From Windows-1251, the code page of the system's files.
    static Bstr FromAnsi(std::string_view ansi);
    // Takes over a BSTR the caller owns.
    static Bstr Attach(BSTR text);

    std::string ToUtf8() const;
    std::string ToAnsi() const;
    std::u16string_view View() const;

    BSTR Get() const { return text_; }
    UINT Length() const;
    bool Empty() const { return Length() == 0; }
    // Hands the BSTR to the caller, e.g. for an out parameter of a COM method.
    [[nodiscard]] BSTR Detach();
    // For out parameters: frees what is held and gives the slot to fill.
    BSTR* Out();

    friend bool operator==(const Bstr& a, const Bstr& b) { return a.View() == b.View(); }

private:
    BSTR text_ = nullptr;
};

} // namespace com
