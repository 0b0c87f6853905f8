#pragma once
// One typed field of one record, placed by the attribute table: shown as text and set from the text the user
// typed. Numbers that do not fit, text that is no number and over-long text are taken as far as they go, never
// refused; a field that does not lie inside the record, or a type the editor does not know, shows the empty text
// and is never written.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace stationbase {

// The VARTYPEs of the attribute table.
enum AttributeVarType : std::int32_t {
    VarTypeInteger = 2,  // VT_I2
    VarTypeReal = 4,     // VT_R4
    VarTypeString = 8,   // VT_BSTR
    VarTypeLogical = 11, // VT_BOOL: one bit of a byte
    VarTypeByte = 17,    // VT_UI1
};

struct AttributeField {
    // A text field holds up to 8 characters and its zero; the one longer field is the text of a manual input.
    static constexpr std::size_t StringSize = 9;
    static constexpr std::size_t LongStringSize = 17;

    std::span<std::uint8_t> record;
    std::int32_t varType = 0;
    std::int32_t offset = 0;
    std::int32_t shift = 0;
    std::size_t stringSize = StringSize;

    std::string ToText() const;
    void FromText(std::string_view text) const;
    // Zero for a number, a cleared bit, the empty text.
    void Clear() const;

private:
    // The field's bytes, empty when it does not lie inside the record.
    std::span<std::uint8_t> Bytes() const;
};

} // namespace stationbase
