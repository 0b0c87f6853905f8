/*
 * Allocates, replaces and frees length-prefixed UTF-16 text and wraps it in an owning class. The
 * Sys functions and Bstr share one block layout: Allocate returns a pointer just past the prefix,
 * and PrefixOf steps back to it to read the length or free the block. A BSTR given to the length
 * or free functions must therefore come from this allocator, not from a literal. Bstr's copies and
 * conversions go through Copy, which turns empty text into null and a failed allocation into
 * std::bad_alloc.
 */
#include "platform/com/Bstr.h"

#include "platform/win/CodePage.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

namespace {

using LengthPrefix = uint32_t;

LengthPrefix* PrefixOf(BSTR text) {
    return reinterpret_cast<LengthPrefix*>(text) - 1;
}

size_t LengthOf(const OLECHAR* text) {
    size_t length = 0;
    while (text[length] != 0)
        ++length;
    return length;
}

// The block holds the prefix, the characters and a terminating zero.
BSTR Allocate(const OLECHAR* text, size_t length) {
    // The largest length whose text and terminator together stay within the range of the 32-bit
    // prefix: (4294967295 - 2) / 2 = 2147483646 characters.
    constexpr size_t maximum = (std::numeric_limits<LengthPrefix>::max() - sizeof(OLECHAR)) / sizeof(OLECHAR);
    if (length > maximum)
        return nullptr;
    const size_t bytes = length * sizeof(OLECHAR);
    // Three characters take 4 bytes of prefix, 6 of text and 2 of terminator, 12 in all. The
    // prefix then holds 6, as the terminator is not counted.
    auto* block = static_cast<LengthPrefix*>(std::malloc(sizeof(LengthPrefix) + bytes + sizeof(OLECHAR)));
    if (!block)
        return nullptr;
    *block = static_cast<LengthPrefix>(bytes);
    BSTR result = reinterpret_cast<BSTR>(block + 1);
    if (text)
        std::memcpy(result, text, bytes);
    else
        std::memset(result, 0, bytes);
    result[length] = 0;
    return result;
}

bool Reallocate(BSTR* text, const OLECHAR* source, size_t length) {
    if (!text)
        return false;
    // The copy comes before the free because `source` may point into the old *text.
    BSTR copy = Allocate(source, length);
    if (!copy)
        return false;
    SysFreeString(*text);
    *text = copy;
    return true;
}

} // namespace

BSTR SysAllocString(const OLECHAR* text) {
    return text ? Allocate(text, LengthOf(text)) : nullptr;
}

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
    return Allocate(text, length);
}

void SysFreeString(BSTR text) {
    if (text)
        std::free(PrefixOf(text));
}

UINT SysStringLen(BSTR text) {
    return text ? *PrefixOf(text) / sizeof(OLECHAR) : 0;
}

UINT SysStringByteLen(BSTR text) {
    return text ? *PrefixOf(text) : 0;
}

INT SysReAllocString(BSTR* text, const OLECHAR* source) {
    return Reallocate(text, source, source ? LengthOf(source) : 0);
}

INT SysReAllocStringLen(BSTR* text, const OLECHAR* source, UINT length) {
    return Reallocate(text, source, length);
}

namespace com {

namespace {

BSTR Copy(std::u16string_view text) {
    if (text.empty())
        return nullptr;
    BSTR copy = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    if (!copy)
        throw std::bad_alloc();
    return copy;
}

} // namespace

Bstr::Bstr(std::u16string_view text) : text_(Copy(text)) {}

Bstr::Bstr(const Bstr& other) : text_(Copy(other.View())) {}

Bstr::Bstr(Bstr&& other) noexcept : text_(std::exchange(other.text_, nullptr)) {}

Bstr& Bstr::operator=(const Bstr& other) {
    // The copy is completed in a temporary before anything changes, so a bad_alloc leaves this
    // text intact.
    if (this != &other)
        *this = Bstr(other);
    return *this;
}

Bstr& Bstr::operator=(Bstr&& other) noexcept {
    // The old text moves into `other` and is freed when that is destroyed or reassigned by its
    // owner.
    std::swap(text_, other.text_);
    return *this;
}

Bstr::~Bstr() {
    SysFreeString(text_);
}

Bstr Bstr::FromUtf8(std::string_view utf8) {
    return Bstr(win::Utf8ToUtf16(utf8));
}

Bstr Bstr::FromAnsi(std::string_view ansi) {
    return Bstr(win::AnsiToUtf16(ansi));
}

Bstr Bstr::Attach(BSTR text) {
    Bstr result;
    result.text_ = text;
    return result;
}

std::string ToUtf8(BSTR text) {
    return text ? win::Utf16ToUtf8(std::u16string_view(text, SysStringLen(text))) : std::string();
}

std::string Bstr::ToUtf8() const {
    return com::ToUtf8(text_);
}

std::string Bstr::ToAnsi() const {
    return win::Utf16ToAnsi(View());
}

std::u16string_view Bstr::View() const {
    // Gives a non-null pointer even for a null text. The length comes from the prefix, so embedded
    // zeros stay in the view.
    return {text_ ? text_ : u"", Length()};
}

UINT Bstr::Length() const {
    return SysStringLen(text_);
}

BSTR Bstr::Detach() {
    return std::exchange(text_, nullptr);
}

BSTR* Bstr::Out() {
    // The slot is null again before it is handed out, so a callee that fails without writing
    // leaves no freed pointer for the destructor.
    SysFreeString(std::exchange(text_, nullptr));
    return &text_;
}

} // namespace com
