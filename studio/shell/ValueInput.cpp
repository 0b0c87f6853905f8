/*
 * Filters typed characters, completes a half-typed number and converts the text to the form
 * written back. The key filters judge one character against the field and let through unfinished
 * texts such as "1e", so ConvertValueText still parses the whole text and checks its range.
 * NormaliseValueText belongs between the two.
 */
#include "studio/shell/ValueInput.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace studio {

namespace {

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

bool AcceptRealKey(const ValueFieldState& field, char16_t key) {
    if (key == BackspaceKey || IsDigit(key) || key == u'e' || key == u'E')
        return true;
    if (key == u'.')
        return field.text.find(u'.') == std::u16string::npos;
    // A minus is taken beyond the start too, since an exponent needs it, as in "1e-5"; it is
    // refused only with the caret before a leading minus.
    if (key == u'-')
        return !(field.text.starts_with(u'-') && field.selectionEnd == 0);
    return false;
}

bool AcceptIntegerKey(const ValueFieldState& field, char16_t key) {
    if (key == BackspaceKey)
        return true;
    const bool leadingMinus = field.text.starts_with(u'-');
    // A second minus is taken only when the selection starts at 0 and covers the old one.
    if (key == u'-')
        return field.selectionStart == 0 && (!leadingMinus || field.selectionEnd > 0);
    // With the caret before the minus of "-12", a 5 would give "5-12", so it is refused.
    if (IsDigit(key))
        return !(field.selectionStart == 0 && field.selectionEnd == 0 && leadingMinus);
    return false;
}

struct IntegerRange {
    long long low;
    long long high;
};

IntegerRange RangeOf(ValueInputType type) {
    switch (type) {
    case ValueInputType::Integer8:
        return {-128, 127};
    case ValueInputType::Integer16:
        return {-32768, 32767};
    // Serves Integer32; the real types return from ConvertValueText before a range is asked for.
    default:
        return {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
    }
}

std::string Format(const char* format, double value) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

} // namespace

std::optional<ValueInputType> ValueInputTypeOf(int typeCode) {
    switch (typeCode) {
    case 1:
    case 2:
    case 6:
    case 7:
    case 8:
        return static_cast<ValueInputType>(typeCode);
    default:
        return std::nullopt;
    }
}

bool IsRealValueType(ValueInputType type) {
    return type == ValueInputType::Real32 || type == ValueInputType::Real64;
}

bool AcceptValueKey(ValueInputType type, const ValueFieldState& field, char16_t key) {
    return IsRealValueType(type) ? AcceptRealKey(field, key) : AcceptIntegerKey(field, key);
}

std::string NormaliseValueText(ValueInputType type, std::string text) {
    if (text == "-")
        return "-0";
    if (!IsRealValueType(type))
        return text;
    // The steps build on each other: "-." becomes "-0." here and "-0.0" at the last step, and "."
    // ends as "0.0".
    if (text.starts_with("-."))
        text = "-0." + text.substr(2);
    if (text.starts_with("."))
        text = "0" + text;
    if (text.ends_with("."))
        text += "0";
    return text;
}

ValueConversion ConvertValueText(ValueInputType type, const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // The conversions set errno on a range error but do not clear it on success, so an old value
    // would look like a failure.
    errno = 0;
    if (IsRealValueType(type)) {
        const double value = std::strtod(begin, &end);
        const bool whole = end != begin && *end == '\0';
        // strtod reads "inf" and "nan" without an error, so the finite check is what refuses them.
        const bool fits = errno != ERANGE && std::isfinite(value) &&
                          (type == ValueInputType::Real64 || std::fabs(value) <= std::numeric_limits<float>::max());
        if (!whole || !fits)
            return {std::nullopt, "Значение \"" + text + "\" не является вещественным числом допустимого диапазона."};
        // Narrowing first makes the text show what a 32-bit real can hold: 16777217 gives
        // "16777216.000000".
        if (type == ValueInputType::Real32)
            return {Format("%f", static_cast<double>(static_cast<float>(value))), {}};
        return {Format("%e", value), {}};
    }
    const long long value = std::strtoll(begin, &end, 10);
    const IntegerRange range = RangeOf(type);
    // The value is read wider than its type, so 200 for Integer8 is refused here instead of
    // wrapping to -56.
    if (end == begin || *end != '\0' || errno == ERANGE || value < range.low || value > range.high) {
        return {std::nullopt, "Значение должно быть целым числом в пределах от " + std::to_string(range.low) + " до " +
                                  std::to_string(range.high) + "."};
    }
    return {std::to_string(value), {}};
}

} // namespace studio
