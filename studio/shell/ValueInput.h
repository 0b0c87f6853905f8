#pragma once
// The typed value of a variable while a program is debugged: which keys the value field takes for the variable's
// type, how a half-typed number is completed, and the text written back to the variable. A value the type cannot
// hold is refused rather than wrapped or cut, since the text is written into the running program.

#include <optional>
#include <string>
#include <string_view>

namespace studio {

// The value types a debugged variable is edited with (the contact type codes).
enum class ValueInputType { Real32 = 1, Integer16 = 2, Real64 = 6, Integer8 = 7, Integer32 = 8 };

// The input type of a contact type code; nothing for a type this field does not edit (the logical type has its
// own dialog).
std::optional<ValueInputType> ValueInputTypeOf(int typeCode);
bool IsRealValueType(ValueInputType type);

// The text and selection of the field when a character is typed.
struct ValueFieldState {
    std::u16string text;
    int selectionStart = 0;
    int selectionEnd = 0;
};

inline constexpr char16_t BackspaceKey = u'\b';

// True when the field takes the character.
bool AcceptValueKey(ValueInputType type, const ValueFieldState& field, char16_t key);

// Completes a half-typed number: "-" gives "-0"; for real types also "-.5" gives "-0.5", ".5" gives "0.5" and
// "5." gives "5.0".
std::string NormaliseValueText(ValueInputType type, std::string text);

struct ValueConversion {
    // The text written back, set when the value fits.
    std::optional<std::string> text;
    // Otherwise the message that says why not.
    std::string error;
};

// Reads a normalised text as the type's value and formats it back ("%f" for Вещ32, "%e" for Вещ64, "%d" for the
// integers). The whole text must be a number and an integer must lie within its type's range.
ValueConversion ConvertValueText(ValueInputType type, const std::string& text);

} // namespace studio
