/*
 * Picks a format from one of three numberings (data type, kind or attribute type), then converts
 * with it in either direction. FromBytes builds a VARIANT from little-endian bytes, and ToBytes
 * converts a VARIANT to the format's type before packing it. Both switch on the type alone, so a
 * type added to a lookup also needs a case in each of them.
 */
#include "netprobe/ValueFormat.h"

#include "platform/win/LittleEndian.h"
#include "platform/win/CodePage.h"

#include <algorithm>
#include <array>
#include <bit>
#include <type_traits>

namespace netprobe {

namespace {

// Also bounds the scan in FromBytes, which looks at one byte fewer than this.
constexpr std::uint16_t TextBuffer = 512;

// The unsigned word of the same size as T, through which T is packed.
template <class T>
using WordOf = std::conditional_t<sizeof(T) == 1, std::uint8_t,
                                  std::conditional_t<sizeof(T) == 2, std::uint16_t,
                                                     std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;

// Bytes missing at the end of a short read count as zeros.
template <class T> T ReadLittleEndian(const std::vector<std::uint8_t>& bytes) {
    // Zeroed first, so the single byte 0x34 read as a 16-bit value gives 0x0034; input beyond the
    // size of T is ignored.
    std::array<std::uint8_t, sizeof(T)> raw{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), raw.size()), raw.begin());
    // The bit pattern is kept, so a real is reassembled and not converted from an integer.
    return std::bit_cast<T>(win::LoadLittleEndian<WordOf<T>>(raw.data()));
}

// Puts the low byte first: the 16-bit value 0x1234 appends 0x34, then 0x12.
template <class T> void AppendLittleEndian(std::vector<std::uint8_t>& bytes, T value) {
    std::array<std::uint8_t, sizeof(T)> raw{};
    win::StoreLittleEndian(raw.data(), std::bit_cast<WordOf<T>>(value));
    bytes.insert(bytes.end(), raw.begin(), raw.end());
}

} // namespace

std::optional<ValueFormat> ValueFormat::ForDataType(std::uint8_t dataType) {
    switch (dataType) {
    case 1:
        // A logical is read as one byte but written as two; ToBytes supplies the second.
        return ValueFormat{VT_BOOL, 1, 2};
    case 2:
        return ValueFormat{VT_I2, 2, 2};
    case 3:
        return ValueFormat{VT_R4, 4, 4};
    case 5:
        return ValueFormat{VT_I1, 1, 1};
    case 6:
    // Shares the format of 6, though ProtocolDataType itself never yields 7.
    case 7:
        return ValueFormat{VT_I4, 4, 4};
    case 8:
        return ValueFormat{VT_R8, 8, 8};
    default:
        return std::nullopt;
    }
}

std::optional<ValueFormat> ValueFormat::ForKind(std::uint8_t kind) {
    switch (kind) {
    case 1:
    case 2:
    case 3:
    case 8:
    case 9:
    case 10:
    case 11:
        return ValueFormat{VT_R4, 4, 4};
    case 4:
    case 5:
        return ValueFormat{VT_BOOL, 1, 2};
    // Unlike kinds 4 and 5, this logical is also written as a single byte.
    case 6:
        return ValueFormat{VT_BOOL, 1, 1};
    case 7:
        return ValueFormat{VT_I2, 2, 2};
    default:
        return std::nullopt;
    }
}

std::optional<ValueFormat> ValueFormat::ForAttribute(VARTYPE type) {
    switch (type) {
    case VT_I2:
        return ValueFormat{VT_I2, 2, 2};
    case VT_I4:
        return ValueFormat{VT_I4, 4, 4};
    case VT_R4:
        return ValueFormat{VT_R4, 4, 4};
    case VT_BSTR:
        // The write size of 0 is what makes ToBytes refuse texts.
        return ValueFormat{VT_BSTR, TextBuffer, 0};
    case VT_BOOL:
        return ValueFormat{VT_BOOL, 1, 1};
    case VT_UI1:
        return ValueFormat{VT_UI1, 1, 1};
    default:
        return std::nullopt;
    }
}

com::Variant ValueFormat::FromBytes(const std::vector<std::uint8_t>& bytes) const {
    VARIANT value{};
    value.vt = type;
    switch (type) {
    case VT_BOOL:
        // The raw byte is stored, so 1 gives boolVal 1 and not VARIANT_TRUE (-1); test it against
        // zero.
        value.boolVal = static_cast<VARIANT_BOOL>(bytes.empty() ? 0 : bytes[0]);
        break;
    case VT_I1:
        value.cVal = ReadLittleEndian<CHAR>(bytes);
        break;
    case VT_UI1:
        value.bVal = ReadLittleEndian<BYTE>(bytes);
        break;
    case VT_I2:
        value.iVal = ReadLittleEndian<SHORT>(bytes);
        break;
    case VT_I4:
        value.lVal = ReadLittleEndian<LONG>(bytes);
        break;
    case VT_R4:
        value.fltVal = ReadLittleEndian<FLOAT>(bytes);
        break;
    case VT_R8:
        value.dblVal = ReadLittleEndian<DOUBLE>(bytes);
        break;
    case VT_BSTR: {
        const std::size_t limit = std::min<std::size_t>(bytes.size(), TextBuffer - 1);
        // Without a zero byte the search ends at the limit and the whole range is text; the bytes
        // 0x41 0x42 0x00 0x43 give "AB".
        const auto end = std::find(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(limit), 0);
        return com::Variant(win::OemToUtf8(std::string(bytes.begin(), end)));
    }
    default:
        return com::Variant();
    }
    // Only scalars get here, as the text case has already returned its own Variant.
    return com::Variant::Attach(value);
}

std::optional<std::vector<std::uint8_t>> ValueFormat::ToBytes(const VARIANT& value) const {
    // Empty values are refused before the conversion, because COM's rules turn VT_EMPTY into 0,
    // which would then be written as if it had been given.
    if (writeSize == 0 || value.vt == VT_EMPTY || value.vt == VT_NULL) {
        return std::nullopt;
    }
    com::Variant converted(value);
    if (FAILED(converted.ChangeType(type))) {
        return std::nullopt;
    }
    const VARIANT& v = converted.Get();
    std::vector<std::uint8_t> bytes;
    switch (type) {
    case VT_BOOL:
        // Any true value is sent as 1, so VARIANT_TRUE (-1) becomes the bytes 1, 0 with a write
        // size of 2, or just 1 with a write size of 1.
        bytes.push_back(v.boolVal != 0 ? 1 : 0);
        bytes.resize(writeSize, 0);
        break;
    case VT_I1:
        AppendLittleEndian(bytes, v.cVal);
        break;
    case VT_UI1:
        AppendLittleEndian(bytes, v.bVal);
        break;
    case VT_I2:
        AppendLittleEndian(bytes, v.iVal);
        break;
    case VT_I4:
        AppendLittleEndian(bytes, v.lVal);
        break;
    case VT_R4:
        AppendLittleEndian(bytes, v.fltVal);
        break;
    case VT_R8:
        AppendLittleEndian(bytes, v.dblVal);
        break;
    default:
        return std::nullopt;
    }
    return bytes;
}

// The result is meant for ForKind: 0x300 gives kind 4, a logical read as one byte and written as
// two, while the 0 of an unlisted code finds no format there.
std::uint8_t ProtocolVarKind(std::uint32_t type) {
    switch (type) {
    case 0x200:
        return 1;
    case 0x500:
        return 2;
    case 0x600:
        return 3;
    case 0x300:
        return 4;
    case 0x400:
        return 5;
    case 0xA1:
        return 6;
    case 0xA2:
        return 7;
    case 0xA0:
        return 8;
    case 0xF0:
        return 9;
    case 0xF1:
        return 10;
    case 0xF2:
        return 11;
    default:
        return 0;
    }
}

} // namespace netprobe
