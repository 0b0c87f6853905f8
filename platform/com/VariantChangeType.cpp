// The conversions of VariantChangeType; the rules are listed where it is declared.

#include "platform/com/Variant.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

namespace {

// A numeric value on its way between kinds, kept exactly as its source had it.
struct Number {
    // Names the one field that holds the value. The factories below leave the other two at 0, so
    // read only the field that matches the kind.
    enum class Kind { Signed, Unsigned, Real } kind;
    int64_t integer = 0;
    uint64_t unsignedInteger = 0;
    double real = 0;

    static Number Signed(int64_t value) { return {Kind::Signed, value, 0, 0}; }
    static Number Unsigned(uint64_t value) { return {Kind::Unsigned, 0, value, 0}; }
    static Number Real(double value) { return {Kind::Real, 0, 0, value}; }

    // Negative zero compares equal to 0 and counts as zero, while NaN equals nothing and does not,
    // so ToBool turns a NaN into True.
    bool IsZero() const {
        switch (kind) {
        case Kind::Signed:
            return integer == 0;
        case Kind::Unsigned:
            return unsignedInteger == 0;
        case Kind::Real:
            return real == 0;
        }
        return false;
    }
};

// The number is set exactly when hr is S_OK. Callers test the number first and pass hr on when it
// is absent.
struct Conversion {
    HRESULT hr;
    std::optional<Number> number;
};

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// The text without surrounding blanks, in ASCII; no value when it holds any other character.
std::optional<std::string> AsciiTrimmed(std::u16string_view text) {
    // Both loops test for an empty view first, so a text of blanks alone ends as an empty string
    // and not as a missing value. ParseNumber refuses either one.
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    std::string ascii;
    for (const char16_t c : text) {
        // The cast to char below keeps only values under 0x80 intact. One other character, even a
        // no-break space at the edge, rejects the whole text.
        if (c >= 0x80)
            return std::nullopt;
        ascii += static_cast<char>(c);
    }
    return ascii;
}

// The result tells whether the text was used up, and error tells separately whether the value
// fitted. from_chars also consumes the digits of a number that is out of range, so "1e400" returns
// true with result_out_of_range, while "12x" returns false. ParseNumber needs both answers to tell
// an overflow from a type mismatch.
template <class T> bool ParseWhole(std::string_view text, T& value, std::errc& error) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    error = ec;
    return end == text.data() + text.size();
}

// Tries the exact integer kinds before double, because a double cannot hold every 64-bit integer:
// "9007199254740993" stays exact as Signed but would become 9007199254740992 as Real.
// "18446744073709551615" fails the first attempt and comes back as Unsigned, and "1.5" falls
// through to Real.
Conversion ParseNumber(std::u16string_view text) {
    const auto ascii = AsciiTrimmed(text);
    if (!ascii || ascii->empty())
        return {DISP_E_TYPEMISMATCH, std::nullopt};
    // The text is not empty here, so front() is valid. Only a plus that precedes something other
    // than a minus is dropped: "+5" gives 5, while "+" and "+-5" keep their plus and from_chars
    // refuses them.
    std::string_view digits = *ascii;
    // from_chars takes no plus sign; Automation does.
    if (digits.front() == '+' && digits.size() > 1 && digits[1] != '-')
        digits.remove_prefix(1);

    std::errc error{};
    int64_t integer = 0;
    if (ParseWhole(digits, integer, error) && error == std::errc())
        return {S_OK, Number::Signed(integer)};
    uint64_t unsignedInteger = 0;
    if (ParseWhole(digits, unsignedInteger, error) && error == std::errc())
        return {S_OK, Number::Unsigned(unsignedInteger)};
    double real = 0;
    if (!ParseWhole(digits, real, error))
        return {DISP_E_TYPEMISMATCH, std::nullopt};
    if (error == std::errc::result_out_of_range)
        return {DISP_E_OVERFLOW, std::nullopt};
    // from_chars also accepts words such as "inf" and "nan". They are not numbers in a text here,
    // so they end as a type mismatch.
    if (error != std::errc() || !std::isfinite(real))
        return {DISP_E_TYPEMISMATCH, std::nullopt};
    return {S_OK, Number::Real(real)};
}

// Folds only A to Z, so the locale has no influence. The size check must come first, as the loop
// indexes both texts by the length of a.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// The value of a source of a numeric kind, VT_BOOL, VT_EMPTY or VT_BSTR.
Conversion ReadNumber(const VARIANT& source) {
    switch (source.vt) {
    case VT_EMPTY:
        return {S_OK, Number::Signed(0)};
    case VT_I1:
        return {S_OK, Number::Signed(source.cVal)};
    case VT_I2:
        return {S_OK, Number::Signed(source.iVal)};
    case VT_I4:
        return {S_OK, Number::Signed(source.lVal)};
    case VT_INT:
        return {S_OK, Number::Signed(source.intVal)};
    case VT_I8:
        return {S_OK, Number::Signed(source.llVal)};
    // Any non-zero boolVal reads as -1, the value of VARIANT_TRUE, so True becomes -1 in the
    // signed and real kinds.
    case VT_BOOL:
        return {S_OK, Number::Signed(source.boolVal ? -1 : 0)};
    case VT_UI1:
        return {S_OK, Number::Unsigned(source.bVal)};
    case VT_UI2:
        return {S_OK, Number::Unsigned(source.uiVal)};
    case VT_UI4:
        return {S_OK, Number::Unsigned(source.ulVal)};
    case VT_UINT:
        return {S_OK, Number::Unsigned(source.uintVal)};
    case VT_UI8:
        return {S_OK, Number::Unsigned(source.ullVal)};
    case VT_R4:
        return {S_OK, Number::Real(source.fltVal)};
    case VT_R8:
        return {S_OK, Number::Real(source.dblVal)};
    case VT_BSTR:
        // A null BSTR is the empty text and has length 0. The length comes from the BSTR and not
        // from a terminator, so a zero character inside the text reaches the parser and makes it
        // fail instead of cutting the number short.
        return ParseNumber({source.bstrVal ? source.bstrVal : u"", SysStringLen(source.bstrVal)});
    default:
        return {DISP_E_TYPEMISMATCH, std::nullopt};
    }
}

// Checks the range before it writes, so value is untouched when the result is DISP_E_OVERFLOW.
template <class T> HRESULT ToInteger(const Number& number, T& value) {
    using Limits = std::numeric_limits<T>;
    switch (number.kind) {
    case Number::Kind::Signed:
        // Negative and non-negative values are compared separately, so that no comparison mixes
        // signed and unsigned operands. For VT_UI1, -1 fails because the kind has no sign, and 256
        // fails because it exceeds 255.
        if (number.integer < 0 ? !Limits::is_signed || number.integer < int64_t{Limits::min()}
                               : static_cast<uint64_t>(number.integer) > uint64_t{Limits::max()})
            return DISP_E_OVERFLOW;
        value = static_cast<T>(number.integer);
        return S_OK;
    case Number::Kind::Unsigned:
        if (number.unsignedInteger > uint64_t{Limits::max()})
            return DISP_E_OVERFLOW;
        value = static_cast<T>(number.unsignedInteger);
        return S_OK;
    case Number::Kind::Real: {
        // The default rounding mode of the floating-point unit is round half to even.
        const double rounded = std::nearbyint(number.real);
        // This is the maximum plus one, a power of two that a double holds exactly: 256 for
        // VT_UI1, 2^63 for VT_I8. The 64-bit maximum itself would round up as a double and let
        // 2^63 through.
        const double upperLimit = std::ldexp(1.0, Limits::digits);
        // The condition is negated as a whole so that NaN, for which both comparisons are false,
        // is an overflow too. For VT_UI1, 255.4 rounds to 255 and passes, while 255.5 rounds to
        // 256 and fails.
        if (!(rounded >= static_cast<double>(Limits::min()) && rounded < upperLimit))
            return DISP_E_OVERFLOW;
        value = static_cast<T>(rounded);
        return S_OK;
    }
    }
    return E_UNEXPECTED;
}

// Integers beyond 2^53 in magnitude may be rounded to a neighbouring double; this is not reported
// as an error.
double ToReal(const Number& number) {
    switch (number.kind) {
    case Number::Kind::Signed:
        return static_cast<double>(number.integer);
    case Number::Kind::Unsigned:
        return static_cast<double>(number.unsignedInteger);
    case Number::Kind::Real:
        return number.real;
    }
    return 0;
}

// Without a format to_chars writes the shortest text that reads back as the same value, with a
// point in every locale. Its output is ASCII, so each char widens directly to a char16_t.
template <class T> std::u16string Decimal(T value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::u16string(buffer, result.ptr);
}

// The text of a source of a numeric kind, VT_BOOL or VT_EMPTY.
std::optional<std::u16string> ReadText(const VARIANT& source) {
    switch (source.vt) {
    case VT_EMPTY:
        return u"";
    case VT_BOOL:
        return source.boolVal ? u"True" : u"False";
    // The float overload gives "0.1" for 0.1f. Widened to double first, as in ReadNumber, it would
    // become "0.10000000149011612".
    case VT_R4:
        return Decimal(source.fltVal);
    case VT_R8:
        return Decimal(source.dblVal);
    // Only integer kinds may arrive here, since the choice below treats everything that is not
    // Signed as Unsigned. Real kinds are handled above, and a text source wanted as text is dealt
    // with in VariantChangeType before Convert is called.
    default: {
        const Conversion conversion = ReadNumber(source);
        if (!conversion.number)
            return std::nullopt;
        const Number& number = *conversion.number;
        return number.kind == Number::Kind::Signed ? Decimal(number.integer) : Decimal(number.unsignedInteger);
    }
    }
}

// The words true and false are tried first, and any other text must be a number: "TRUE" and "2"
// give True, "0" gives False, "yes" is a type mismatch.
HRESULT ToBool(const VARIANT& source, VARIANT& target) {
    if (source.vt == VT_BSTR) {
        const auto text = AsciiTrimmed({source.bstrVal ? source.bstrVal : u"", SysStringLen(source.bstrVal)});
        if (text && (EqualsIgnoringAsciiCase(*text, "true") || EqualsIgnoringAsciiCase(*text, "false"))) {
            target.boolVal = EqualsIgnoringAsciiCase(*text, "true") ? VARIANT_TRUE : VARIANT_FALSE;
            return S_OK;
        }
    }
    const Conversion conversion = ReadNumber(source);
    if (!conversion.number)
        return conversion.hr;
    // The number is tested unrounded, so 0.3 is True although it would convert to the integer 0.
    target.boolVal = conversion.number->IsZero() ? VARIANT_FALSE : VARIANT_TRUE;
    return S_OK;
}

bool IsUnsignedKind(VARTYPE vt) {
    return vt == VT_UI1 || vt == VT_UI2 || vt == VT_UI4 || vt == VT_UINT || vt == VT_UI8;
}

HRESULT ToNumber(const VARIANT& source, VARTYPE vt, VARIANT& target) {
    const Conversion conversion = ReadNumber(source);
    if (!conversion.number)
        return conversion.hr;
    const Number& number = *conversion.number;
    // True is all bits set in every width, so it never overflows an unsigned kind.
    if (source.vt == VT_BOOL && source.boolVal && IsUnsignedKind(vt)) {
        // Filling the widest member sets the bytes of every narrower one as well: VT_UI1 reads 255
        // and VT_UI2 reads 65535. Through ToInteger the value -1 would overflow.
        target.ullVal = ~uint64_t{0};
        return S_OK;
    }
    switch (vt) {
    case VT_I1:
        return ToInteger(number, target.cVal);
    case VT_I2:
        return ToInteger(number, target.iVal);
    case VT_I4:
        return ToInteger(number, target.lVal);
    case VT_INT:
        return ToInteger(number, target.intVal);
    case VT_I8:
        return ToInteger(number, target.llVal);
    case VT_UI1:
        return ToInteger(number, target.bVal);
    case VT_UI2:
        return ToInteger(number, target.uiVal);
    case VT_UI4:
        return ToInteger(number, target.ulVal);
    case VT_UINT:
        return ToInteger(number, target.uintVal);
    case VT_UI8:
        return ToInteger(number, target.ullVal);
    case VT_R4: {
        const double real = ToReal(number);
        // Only a finite value can overflow, such as 1e39. Infinity and NaN exist in float too and
        // pass through.
        if (std::isfinite(real) && std::fabs(real) > std::numeric_limits<float>::max())
            return DISP_E_OVERFLOW;
        target.fltVal = static_cast<float>(real);
        return S_OK;
    }
    case VT_R8:
        target.dblVal = ToReal(number);
        return S_OK;
    default:
        return DISP_E_TYPEMISMATCH;
    }
}

// Used for both source and target. A kind added here also needs its cases in ReadNumber and
// ToNumber, or it still ends as a type mismatch.
bool IsConvertibleKind(VARTYPE vt) {
    switch (vt) {
    case VT_EMPTY:
    case VT_I1:
    case VT_I2:
    case VT_I4:
    case VT_INT:
    case VT_I8:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_UINT:
    case VT_UI8:
    case VT_R4:
    case VT_R8:
    case VT_BOOL:
    case VT_BSTR:
        return true;
    default:
        return false;
    }
}

// Fills in only the value. The caller sets target.vt, and only after success.
HRESULT Convert(const VARIANT& source, VARTYPE vt, VARIANT& target) {
    // VT_EMPTY carries no value, so every source kind converts to it. This and the VT_NULL case
    // come before the check of kinds, which would refuse VT_NULL.
    if (vt == VT_EMPTY)
        return S_OK;
    if (vt == VT_NULL)
        return source.vt == VT_EMPTY ? S_OK : DISP_E_TYPEMISMATCH;
    if (!IsConvertibleKind(source.vt) || !IsConvertibleKind(vt))
        return DISP_E_TYPEMISMATCH;
    if (vt == VT_BOOL)
        return ToBool(source, target);
    if (vt != VT_BSTR)
        return ToNumber(source, vt, target);
    const auto text = ReadText(source);
    if (!text)
        return DISP_E_TYPEMISMATCH;
    // Only a VT_EMPTY source gives an empty text. Nothing is allocated, and bstrVal stays as the
    // caller initialised it, a null BSTR being the empty text.
    if (text->empty())
        return S_OK;
    target.bstrVal = SysAllocStringLen(text->data(), static_cast<UINT>(text->size()));
    return target.bstrVal ? S_OK : E_OUTOFMEMORY;
}

} // namespace

// Converts into a local variant and replaces the target last, so target and source may be the same
// variable and a failed conversion leaves the target as it was. The flags are ignored.
HRESULT VariantChangeType(VARIANT* target, const VARIANT* source, USHORT, VARTYPE vt) {
    if (!target || !source)
        return E_INVALIDARG;
    // An unknown kind is DISP_E_BADVARTYPE; a known kind without a conversion is left to Convert,
    // which answers DISP_E_TYPEMISMATCH.
    if (!com::IsVariantKind(source->vt) || !com::IsVariantKind(vt))
        return DISP_E_BADVARTYPE;
    if (source->vt == vt) {
        if (target == source)
            return S_OK;
        return VariantCopy(target, source);
    }
    VARIANT converted;
    VariantInit(&converted);
    const HRESULT hr = Convert(*source, vt, converted);
    if (FAILED(hr))
        return hr;
    // Set only now, so the early return above has nothing to release, and from here on
    // VariantClear knows whether converted owns a text.
    converted.vt = vt;
    // Must come after Convert, because clearing a target that is also the source would free the
    // text being read. The assignment below hands the new text over to the target, so converted is
    // not cleared after it.
    const HRESULT cleared = VariantClear(target);
    if (FAILED(cleared)) {
        VariantClear(&converted);
        return cleared;
    }
    *target = converted;
    return S_OK;
}
