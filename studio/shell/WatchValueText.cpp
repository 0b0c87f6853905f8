/*
 * Turns a VARIANT into the type and value texts of a grid row, and a typed text into a VARIANT to
 * write. Numbers are read in two steps: ConvertValueText judges the text, and only after it passes
 * does NumberValue parse the same text again without checks. Strings and logical values skip that
 * path. A refusal comes back as a missing value with a message.
 */
#include "studio/shell/WatchValueText.h"

#include "common/ValueTypes.h"
#include "studio/shell/ValueInput.h"

#include <cstdio>
#include <cstdlib>

namespace studio {

namespace {

std::string Format(const char* format, auto value) {
    char buffer[512];
    // snprintf stops at 511 characters and ends the text with a zero, so the buffer can be
    // returned as a string.
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// Lists the types that can be typed in as numbers. An unsigned byte is displayed but has no entry
// here, so ReadWatchValue refuses it.
std::optional<ValueInputType> NumberInputType(int variantType) {
    switch (variantType) {
    case VT_I1:
        return ValueInputType::Integer8;
    case VT_I2:
        return ValueInputType::Integer16;
    case VT_I4:
        return ValueInputType::Integer32;
    case VT_R4:
        return ValueInputType::Real32;
    case VT_R8:
        return ValueInputType::Real64;
    default:
        return std::nullopt;
    }
}

// Expects a text that ConvertValueText has accepted: the casts narrow silently, and 300 for VT_I1
// would become 44.
com::Variant NumberValue(int variantType, const std::string& text) {
    switch (variantType) {
    case VT_R4:
        return com::Variant(std::strtof(text.c_str(), nullptr));
    case VT_R8:
        return com::Variant(std::strtod(text.c_str(), nullptr));
    case VT_I4:
        return com::Variant(static_cast<LONG>(std::strtol(text.c_str(), nullptr, 10)));
    default: {
        VARIANT value{};
        value.vt = static_cast<VARTYPE>(variantType);
        const long number = std::strtol(text.c_str(), nullptr, 10);
        if (variantType == VT_I1)
            value.cVal = static_cast<CHAR>(number);
        else
            value.iVal = static_cast<SHORT>(number);
        return com::Variant::Attach(value);
    }
    }
}

// The value as the watch shows it, by its VARTYPE; an unsigned byte reads as a number.
std::string ValueText(const VARIANT& raw) {
    switch (raw.vt) {
    case VT_I2:
        return Format("%d", static_cast<int>(raw.iVal));
    case VT_I4:
        return Format("%d", static_cast<int>(raw.lVal));
    case VT_R4:
        return Format("%f", static_cast<double>(raw.fltVal));
    case VT_R8:
        return Format("%e", raw.dblVal);
    case VT_BSTR:
        return com::ToUtf8(raw.bstrVal);
    case VT_BOOL:
        return raw.boolVal != 0 ? "1" : "0";
    case VT_I1:
        // Plain char may be unsigned, depending on the compiler; the cast makes the byte 0xFF read
        // as -1 and not 255.
        return Format("%d", static_cast<int>(static_cast<signed char>(raw.cVal)));
    default:
        // Reads bVal whatever the tag, so a further type known to FindVariantValueType needs its
        // own case above.
        return Format("%d", static_cast<int>(raw.bVal));
    }
}

} // namespace

WatchValueDisplay DisplayWatchValue(const com::Variant& value) {
    const VARIANT& raw = value.Get();
    // An unsigned byte is named as the Цел16 the watch widens it to.
    const common::ValueType* type =
        raw.vt == VT_UI1 ? &common::ValueTypeOf(common::ValueTypeId::Integer16) : common::FindVariantValueType(raw.vt);
    if (type == nullptr)
        return {"Ошибка", "Ошибка"};
    return {std::string(type->name), ValueText(raw)};
}

WatchValueInput ReadWatchValue(int variantType, const std::string& text) {
    if (variantType == VT_BSTR)
        return {com::Variant(std::string_view(text)), {}};
    if (variantType == VT_BOOL) {
        if (text != "0" && text != "1")
            return {std::nullopt, "Значение должно быть целым числом в пределах от 0 до 1."};
        VARIANT value{};
        value.vt = VT_BOOL;
        value.boolVal = text == "1" ? 1 : 0;
        return {com::Variant::Attach(value), {}};
    }
    const std::optional<ValueInputType> type = NumberInputType(variantType);
    if (!type)
        return {std::nullopt, "Ошибка"};
    std::string number = text;
    // Only the first comma becomes a point: "3,5" turns into "3.5", while "1,2,3" turns into
    // "1.2,3" and is left for ConvertValueText to judge.
    if (IsRealValueType(*type)) {
        if (const auto comma = number.find(','); comma != std::string::npos)
            number[comma] = '.';
    }
    // The converted text serves only as a verdict; the value is built from number.
    const ValueConversion checked = ConvertValueText(*type, number);
    if (!checked.text)
        return {std::nullopt, checked.error};
    return {NumberValue(variantType, number), {}};
}

} // namespace studio
