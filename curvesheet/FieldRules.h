#pragma once
// What the number fields of the edit dialogs do with each change of their text: a value outside the field's
// range is pulled to the nearer bound at once, so the field never holds a value the model cannot take. A bound
// of 0 is no bound; an exception value is accepted whatever the range.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace curvesheet {

class NumberFieldRule {
public:
    NumberFieldRule(std::uint32_t minimum, std::uint32_t maximum, std::vector<std::uint32_t> exceptions = {});

    // The text the field is to show instead, or nothing when the text stands. An empty text stands only while
    // empty texts are allowed.
    std::optional<std::string> Correct(std::string_view text, bool emptyAllowed) const;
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

    // As NumberFieldRule; the value is shown with six decimals.
    std::optional<std::string> Correct(std::string_view text, bool emptyAllowed) const;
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
