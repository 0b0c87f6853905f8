/*
 * Checks and converts value texts by two routes: IsDigitsOnly and the two functions built on it
 * look only at characters, while the others let the C library parse. The routes differ: "1e5"
 * fails IsRealText but passes IsWholeReal.
 */
#include "studio/dictionaries/ValueText.h"

#include "studio/shell/CharacterClasses.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace studio {

namespace {

// strtod of the "C" locale: the IDE's own locale may take "," for the decimal point.
locale_t ClassicLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

// The view need not end in a zero byte, which strtod_l requires, hence the copy. The count in used
// is the bytes read: 3 for "1.5x", 0 where no number begins.
double ReadReal(std::string_view text, std::size_t& used) {
    const std::string copy(text);
    char* end = nullptr;
    const double value = strtod_l(copy.c_str(), &end, ClassicLocale());
    used = static_cast<std::size_t>(end - copy.c_str());
    return value;
}

} // namespace

bool IsDigitsOnly(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return IsDigit(static_cast<unsigned char>(c)) != 0; });
}

bool IsIntegerText(std::string_view text) {
    return IsDigitsOnly(text.starts_with('-') ? text.substr(1) : text);
}

// The parts on both sides of the point may be empty, so "." and "-" pass; "1.2.3" fails because
// "2.3" is left after the first point.
bool IsRealText(std::string_view text) {
    const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
    const std::size_t point = digits.find('.');
    if (point == std::string_view::npos)
        return IsDigitsOnly(digits);
    return IsDigitsOnly(digits.substr(0, point)) && IsDigitsOnly(digits.substr(point + 1));
}

std::int32_t LeadingInteger(std::string_view text) {
    const std::string copy(text);
    const long value = std::strtol(copy.c_str(), nullptr, 10);
    // strtol itself stops at the limits of long, so even longer digit runs end at the int limits:
    // "99999999999" gives 2147483647.
    return static_cast<std::int32_t>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

double LeadingReal(std::string_view text) {
    std::size_t used = 0;
    return ReadReal(text, used);
}

bool IsWholeReal(std::string_view text) {
    std::size_t used = 0;
    ReadReal(text, used);
    return !text.empty() && used == text.size();
}

} // namespace studio
