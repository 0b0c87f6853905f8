#pragma once
// What the number fields of the edit dialogs do with each change of their text. A text that is no number, or
// a value above the field's maximum, is refused with the reason and the field keeps what it had; a value below
// the minimum stands while the user types on (its first digits may be the start of a larger value) and is
// named as the field's problem, which the dialog refuses to apply. A bound of 0 is no bound; an exception value
// is accepted whatever the range.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace curvesheet {

struct FieldVerdict {
    enum class Kind { Stands, Shown, Refused };
    Kind kind = Kind::Stands;
    // Shown: the text the field shows instead (leading zeros dropped, a real with six decimals).
    std::string text;
    // Refused: why; Stands or Shown: what is still wrong with the value, empty when nothing is.
    std::string reason;

    bool operator==(const FieldVerdict&) const = default;
};

class NumberFieldRule {
public:
    NumberFieldRule(std::uint32_t minimum, std::uint32_t maximum, std::vector<std::uint32_t> exceptions = {});

    // An empty text stands only while empty texts are allowed; otherwise the minimum is shown.
    FieldVerdict Check(std::string_view text, bool emptyAllowed) const;
    // The digits of the maximum, and one more, so that a too large value can still be typed and corrected.
    std::size_t MaximumLength() const;

private:
    std::uint32_t minimum_;
    std::uint32_t maximum_;
    std::vector<std::uint32_t> exceptions_;
};

class FloatFieldRule {
public:
    FloatFieldRule(double minimum, double maximum, std::vector<double> exceptions = {});

    // As NumberFieldRule, over the leading real number of the text; the value is shown with six decimals, and a
    // value below the minimum is raised to it, with the reason.
    FieldVerdict Check(std::string_view text, bool emptyAllowed) const;
    std::size_t MaximumLength() const;

private:
    double minimum_;
    double maximum_;
    std::vector<double> exceptions_;
};

// The leading decimal number of a text (blanks and a sign before it allowed), 0 for none, held within 64 bits.
std::int64_t IntegerValue(std::string_view text);
// The leading decimal number of a field's text as an unsigned 32-bit value (0 for none; held at the largest one).
std::uint32_t UnsignedValue(std::string_view text);
// The leading real number of a text (blanks before it allowed), 0 for none.
double RealValue(std::string_view text);
// A real as the fields and the lists show it: six decimals.
std::string FixedText(double value);

} // namespace curvesheet
