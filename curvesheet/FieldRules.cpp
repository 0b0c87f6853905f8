/*
 * Turns the text of a number field into a verdict: it stands, is shown differently, or is refused.
 * Each rule's Check first settles empty text, then rejects foreign characters, parses the rest
 * with IntegerValue or RealValue, and compares the value with the exceptions and bounds.
 * Replacement then decides whether the normalized text differs enough to be put into the field.
 * The parsers are also usable on their own and give 0 where no number is found.
 */
#include "curvesheet/FieldRules.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>

namespace curvesheet {
namespace {

// The text stands when it already reads as the value it would be replaced with.
FieldVerdict Replacement(std::string_view text, std::string shown, bool changed, std::string reason = {}) {
    // Equal length counts as the same text unless the caller says the value changed: "007" becomes
    // "7", while "12" stands and is not rewritten under the user's cursor.
    if (!shown.empty() && (shown.size() != text.size() || changed)) {
        return {FieldVerdict::Kind::Shown, std::move(shown), std::move(reason)};
    }
    return {FieldVerdict::Kind::Stands, {}, std::move(reason)};
}

FieldVerdict Refused(std::string reason) {
    return {FieldVerdict::Kind::Refused, {}, std::move(reason)};
}

std::string AboveMaximum(const std::string& maximum) {
    return "Значение не может быть больше " + maximum + ".";
}

// A bound as a reason names it: as few digits as tell it.
std::string ShortText(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string BelowMinimum(const std::string& minimum) {
    return "Значение не может быть меньше " + minimum + ".";
}

std::string_view SkipBlanks(std::string_view text) {
    while (!text.empty() &&
           (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' || text.front() == '\r')) {
        text.remove_prefix(1);
    }
    return text;
}

} // namespace

std::int64_t IntegerValue(std::string_view text) {
    text = SkipBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        const int digit = c - '0';
        // Tested before multiplying, because signed overflow is undefined. With 922337203685477580
        // read so far, a next digit 7 still fits and an 8 stops at the maximum.
        if (value > (std::numeric_limits<std::int64_t>::max() - digit) / 10) {
            value = std::numeric_limits<std::int64_t>::max();
            break;
        }
        value = value * 10 + digit;
    }
    // The magnitude is at most the 64-bit maximum, so negating it cannot overflow.
    return negative ? -value : value;
}

NumberFieldRule::NumberFieldRule(std::uint32_t minimum, std::uint32_t maximum, std::vector<std::uint32_t> exceptions)
    : minimum_(minimum), maximum_(maximum), exceptions_(std::move(exceptions)) {}

FieldVerdict NumberFieldRule::Check(std::string_view text, bool emptyAllowed) const {
    if (text.empty()) {
        if (emptyAllowed) {
            return {};
        }
        // An exception of 0 takes precedence over the minimum: with minimum 5 and exception 0, an
        // emptied field shows "0", not "5".
        const bool zero = std::find(exceptions_.begin(), exceptions_.end(), 0u) != exceptions_.end();
        return Replacement(text, std::to_string(zero ? 0u : minimum_), true);
    }
    if (text.find_first_not_of("0123456789") != std::string_view::npos) {
        return Refused("Допустимы только цифры.");
    }
    const std::int64_t value = IntegerValue(text);
    // The range test must come before the cast. 4294967296 would otherwise wrap to 0 and pass as
    // an exception of 0.
    const bool exception =
        value <= std::numeric_limits<std::uint32_t>::max() &&
        std::find(exceptions_.begin(), exceptions_.end(), static_cast<std::uint32_t>(value)) != exceptions_.end();
    if (!exception && maximum_ != 0 && value > std::int64_t{maximum_}) {
        return Refused(AboveMaximum(std::to_string(maximum_)));
    }
    // With minimum 10, "1" stands but carries a reason, since "15" may follow; "15" then clears
    // it.
    const bool below = !exception && minimum_ != 0 && value < std::int64_t{minimum_};
    return Replacement(text, std::to_string(value), false, below ? BelowMinimum(std::to_string(minimum_)) : "");
}

std::size_t NumberFieldRule::MaximumLength() const {
    // A maximum of 300 allows four characters.
    return std::to_string(maximum_).size() + 1;
}

FloatFieldRule::FloatFieldRule(double minimum, double maximum, std::vector<double> exceptions)
    : minimum_(minimum), maximum_(maximum), exceptions_(std::move(exceptions)) {}

FieldVerdict FloatFieldRule::Check(std::string_view text, bool emptyAllowed) const {
    if (text.empty() && emptyAllowed) {
        return {};
    }
    if (text.find_first_not_of("0123456789.eE+-") != std::string_view::npos) {
        return Refused("Допустимо только число, например 0.5.");
    }
    // The character test lets through texts such as "-" or "1e", so the parser may use only part
    // of the text or none: "-" reads as 0 and is shown as "0.000000".
    const double typed = RealValue(text);
    double value = typed;
    std::string reason;
    if (std::find(exceptions_.begin(), exceptions_.end(), value) == exceptions_.end()) {
        if (maximum_ != 0 && value > maximum_) {
            return Refused(AboveMaximum(ShortText(maximum_)));
        }
        if (minimum_ != 0 && value < minimum_) {
            // Unlike the integer rule, this replaces the value at once, so the reason tells the
            // user why the text changed.
            value = minimum_;
            reason = BelowMinimum(ShortText(minimum_));
        }
    }
    // The comparison with the typed value is needed because lengths can agree: with minimum 0.5,
    // "0.250000" and "0.500000" both have eight characters.
    return Replacement(text, FixedText(value), value != typed, std::move(reason));
}

std::size_t FloatFieldRule::MaximumLength() const {
    return FixedText(maximum_).size() + 1;
}

std::uint32_t UnsignedValue(std::string_view text) {
    const std::int64_t value = IntegerValue(text);
    // Clamped before the cast, so "-1" gives 0 instead of wrapping to 4294967295.
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::uint32_t>::max()));
}

double RealValue(std::string_view text) {
    text = SkipBlanks(text);
    // std::from_chars accepts a leading minus but neither blanks nor a plus, so both are removed
    // first. It also ignores the locale, so the decimal separator is the point everywhere.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // On this error std::from_chars leaves the value unmodified, so a limit is chosen by sign:
    // "1e999" gives the largest double and "-1e999" the lowest.
    if (result.ec == std::errc::result_out_of_range) {
        const bool negative = !text.empty() && text.front() == '-';
        return negative ? std::numeric_limits<double>::lowest() : std::numeric_limits<double>::max();
    }
    return result.ec == std::errc() ? value : 0.0;
}

std::string FixedText(double value) {
    // The largest double takes 309 digits before the point, so with sign, point, six decimals and
    // the closing zero it fits.
    char text[400];
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

} // namespace curvesheet
