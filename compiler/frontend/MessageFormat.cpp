/*
 * Expands a printf-style text with typed arguments into a string. The text is scanned for percent
 * signs: stretches between them are copied, and each directive is parsed into a Conversion and
 * then written according to its letter and the kind of its argument. One ArgumentReader serves the
 * whole text, so a width or precision given as * takes its argument before the value does. The
 * integer, real and text formatters all end in Pad, which applies the width.
 */
#include "compiler/frontend/MessageFormat.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace frontend {

namespace {

// One conversion directive: %[flags][width][.precision][length]conversion.
struct Conversion {
    bool leftAlign = false;
    bool plusSign = false;
    bool spaceSign = false;
    bool alternate = false;
    bool zeroPad = false;
    int width = 0;
    // Negative means none was given, which differs from 0: a zero precision empties a text, a
    // missing one leaves it whole.
    int precision = -1;
    bool wide = false; // l, ll, j, z, t: the value keeps 64 bits
    char kind = 0;
};

// Hands out the arguments in order, each once. It keeps a reference, so the vector must outlive
// it.
class ArgumentReader {
public:
    explicit ArgumentReader(const MessageArguments& arguments) : arguments_(arguments) {}

    // Past the end it returns null and stays there.
    const MessageArgument* Next() { return index_ < arguments_.size() ? &arguments_[index_++] : nullptr; }

    int NextInt() {
        const MessageArgument* argument = Next();
        if (argument == nullptr) {
            return 0;
        }
        if (const auto* integer = std::get_if<long long>(argument)) {
            // The bounds keep the cast within int and let a negative width be negated without
            // overflow. An argument of another kind is used up as well, but counts as 0.
            return static_cast<int>(std::clamp<long long>(*integer, -100000, 100000));
        }
        return 0;
    }

private:
    const MessageArguments& arguments_;
    size_t index_ = 0;
};

// The widths a format may ask for are bounded so that a hostile "%999999999d" cannot exhaust memory.
constexpr int MaxFieldWidth = 100000;

// Expects pos just after the percent sign and returns the position after the conversion letter.
// When the text ends first, kind stays 0 and the end of the text is returned.
size_t ParseConversion(std::string_view format, size_t pos, ArgumentReader& reader, Conversion& conversion) {
    // A zero is a flag only before the width: "%08d" sets zeroPad and width 8, while "%10d" leaves
    // this loop at the 1 and gets width 10.
    for (; pos < format.size(); ++pos) {
        const char c = format[pos];
        if (c == '-') {
            conversion.leftAlign = true;
        } else if (c == '+') {
            conversion.plusSign = true;
        } else if (c == ' ') {
            conversion.spaceSign = true;
        } else if (c == '#') {
            conversion.alternate = true;
        } else if (c == '0') {
            conversion.zeroPad = true;
        } else {
            break;
        }
    }
    if (pos < format.size() && format[pos] == '*') {
        conversion.width = reader.NextInt();
        // As in C, a negative width from an argument asks for left alignment: -5 becomes width 5
        // with leftAlign set.
        if (conversion.width < 0) {
            conversion.leftAlign = true;
            conversion.width = -conversion.width;
        }
        ++pos;
    } else {
        for (; pos < format.size() && format[pos] >= '0' && format[pos] <= '9'; ++pos) {
            // Bounding at every digit keeps the product within int; the largest intermediate value
            // is 100000 * 10 + 9.
            conversion.width = std::min(conversion.width * 10 + (format[pos] - '0'), MaxFieldWidth);
        }
    }
    if (pos < format.size() && format[pos] == '.') {
        ++pos;
        // A point without digits means precision 0, so "%.f" writes no decimals.
        conversion.precision = 0;
        if (pos < format.size() && format[pos] == '*') {
            // A negative argument stays negative and so counts as no precision.
            conversion.precision = reader.NextInt();
            ++pos;
        } else {
            for (; pos < format.size() && format[pos] >= '0' && format[pos] <= '9'; ++pos) {
                conversion.precision = std::min(conversion.precision * 10 + (format[pos] - '0'), MaxFieldWidth);
            }
        }
    }
    for (; pos < format.size() && std::string_view("hlLqjzt").find(format[pos]) != std::string_view::npos; ++pos) {
        // An h is skipped without narrowing, so "%hd" writes the same as "%d".
        if (format[pos] != 'h') {
            conversion.wide = true;
        }
    }
    if (pos < format.size()) {
        conversion.kind = format[pos++];
    }
    return pos;
}

std::string DoubleText(double value, std::chars_format style, int precision) {
    // The longest finite double in fixed style with six decimals takes 309 + 1 + 6 = 316
    // characters, which fits. A negative precision selects the shortest text that reads back as
    // the same value.
    char buffer[400];
    const auto result = precision < 0 ? std::to_chars(buffer, buffer + sizeof buffer, value, style)
                                      : std::to_chars(buffer, buffer + sizeof buffer, value, style, precision);
    if (result.ec != std::errc()) {
        return std::to_string(value);
    }
    return std::string(buffer, result.ptr);
}

// The text of an argument written where a conversion of another kind was asked for.
std::string PlainText(const MessageArgument& argument) {
    if (const auto* integer = std::get_if<long long>(&argument)) {
        return std::to_string(*integer);
    }
    if (const auto* real = std::get_if<double>(&argument)) {
        return DoubleText(*real, std::chars_format::general, -1);
    }
    return std::get<std::string>(argument);
}

// Widths and precisions count characters, as they did when the texts were single-byte.
bool IsContinuationByte(char c) {
    // In UTF-8 every byte of a character after its first has 10 as its top bits.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

size_t CharacterCount(std::string_view text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuationByte(c); }));
}

std::string_view FirstCharacters(std::string_view text, size_t characters) {
    size_t bytes = 0;
    for (; bytes < text.size(); ++bytes) {
        // The count drops only at the first byte of a character, and the stop comes at the next
        // such byte, so a character is not split. Asking for 2 characters of "Выход" yields 4
        // bytes.
        if (!IsContinuationByte(text[bytes]) && characters-- == 0) {
            break;
        }
    }
    return text.substr(0, bytes);
}

// For width 6, sign "-" and digits "42" the fill is 3, giving "-42   " left-aligned, "-00042"
// zero-filled and "   -42" otherwise. Left alignment wins over zero fill.
void Pad(std::string& out, const Conversion& conversion, std::string_view sign, std::string_view digits,
         bool zeroFill) {
    const size_t length = sign.size() + CharacterCount(digits);
    // Compared before subtracting, since the unsigned difference would wrap for a text longer than
    // the width.
    const size_t fill = conversion.width > static_cast<int>(length) ? conversion.width - length : 0;
    if (conversion.leftAlign) {
        out.append(sign).append(digits).append(fill, ' ');
    } else if (zeroFill) {
        out.append(sign).append(fill, '0').append(digits);
    } else {
        out.append(fill, ' ').append(sign).append(digits);
    }
}

void FormatInteger(std::string& out, const Conversion& conversion, long long value) {
    std::string sign;
    unsigned long long magnitude = 0;
    int base = 10;
    if (conversion.kind == 'd' || conversion.kind == 'i') {
        // Without a length modifier only the low 32 bits count, so 4294967295 is written by "%d"
        // as -1.
        const long long signedValue = conversion.wide ? value : static_cast<int32_t>(value);
        // Negating as unsigned also covers the smallest long long, whose magnitude does not fit
        // the signed type.
        magnitude = signedValue < 0 ? 0ULL - static_cast<unsigned long long>(signedValue)
                                    : static_cast<unsigned long long>(signedValue);
        sign = signedValue < 0 ? "-" : conversion.plusSign ? "+" : conversion.spaceSign ? " " : "";
    } else {
        // A negative value appears as its bit pattern: -1 under "%x" is ffffffff, with "ll" it has
        // sixteen digits.
        magnitude = conversion.wide ? static_cast<unsigned long long>(value) : static_cast<uint32_t>(value);
        base = conversion.kind == 'o' ? 8 : conversion.kind == 'u' ? 10 : 16;
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, base);
    std::string digits(buffer, result.ptr);
    if (conversion.kind == 'X') {
        std::transform(digits.begin(), digits.end(), digits.begin(), [](char c) { return std::toupper(c); });
    }
    if (conversion.precision >= 0) {
        // As in C, zero with precision 0 has no digits at all; the sign and the width still apply.
        if (conversion.precision == 0 && magnitude == 0) {
            digits.clear();
        } else if (static_cast<int>(digits.size()) < conversion.precision) {
            digits.insert(0, conversion.precision - digits.size(), '0');
        }
    }
    if (conversion.alternate && magnitude != 0) {
        if (conversion.kind == 'x' || conversion.kind == 'X') {
            // The prefix joins the sign so that zero fill lands behind it: "%#08x" of 255 gives
            // 0x0000ff.
            sign += conversion.kind == 'x' ? "0x" : "0X";
        } else if (conversion.kind == 'o' && digits.front() != '0') {
            digits.insert(0, 1, '0');
        }
    }
    // A precision switches zero fill off: "%08.3d" of 5 gives 005 after five spaces.
    Pad(out, conversion, sign, digits, conversion.zeroPad && conversion.precision < 0);
}

void FormatReal(std::string& out, const Conversion& conversion, double value) {
    const char lower = static_cast<char>(std::tolower(conversion.kind));
    // The sign bit is read instead of comparing with 0, so that negative zero keeps its minus.
    std::string sign = std::signbit(value) ? "-" : conversion.plusSign ? "+" : conversion.spaceSign ? " " : "";
    const double magnitude = std::fabs(value);
    std::string digits;
    if (std::isnan(magnitude)) {
        digits = "nan";
    } else if (std::isinf(magnitude)) {
        digits = "inf";
    } else {
        const int precision = conversion.precision < 0 ? 6 : conversion.precision;
        switch (lower) {
        case 'f':
            digits = DoubleText(magnitude, std::chars_format::fixed, precision);
            break;
        case 'e':
            digits = DoubleText(magnitude, std::chars_format::scientific, precision);
            break;
        case 'a':
            // The precision is passed on unchanged: when missing, it yields as many hexadecimal
            // digits as the value needs rather than six.
            digits = "0x" + DoubleText(magnitude, std::chars_format::hex, conversion.precision);
            break;
        default:
            // In general style precision 0 counts as 1, as in C.
            digits = DoubleText(magnitude, std::chars_format::general, precision == 0 ? 1 : precision);
            break;
        }
    }
    if (conversion.kind != lower) {
        std::transform(digits.begin(), digits.end(), digits.begin(), [](char c) { return std::toupper(c); });
    }
    // Infinity and NaN are filled with spaces even when the 0 flag is set.
    Pad(out, conversion, sign, digits, conversion.zeroPad && std::isfinite(magnitude));
}

void FormatText(std::string& out, const Conversion& conversion, std::string_view text) {
    if (conversion.precision >= 0) {
        text = FirstCharacters(text, conversion.precision);
    }
    Pad(out, conversion, {}, text, false);
}

void FormatConversion(std::string& out, const Conversion& conversion, const MessageArgument* argument) {
    // A missing argument writes nothing, not even the padding of its width.
    if (argument == nullptr) {
        return;
    }
    const auto* integer = std::get_if<long long>(argument);
    const auto* real = std::get_if<double>(argument);
    switch (conversion.kind) {
    case 'd':
    case 'i':
    case 'u':
    case 'o':
    case 'x':
    case 'X':
        if (integer != nullptr) {
            FormatInteger(out, conversion, *integer);
        } else if (real != nullptr) {
            FormatInteger(out, conversion, static_cast<long long>(std::clamp(*real, -9.2e18, 9.2e18)));
        } else {
            // A text keeps the text rules here, so its precision cuts characters instead of
            // setting a number of digits.
            FormatText(out, conversion, PlainText(*argument));
        }
        return;
    case 'c':
        if (integer != nullptr) {
            FormatText(out, conversion, std::string(1, static_cast<char>(*integer)));
        } else {
            FormatText(out, conversion, PlainText(*argument));
        }
        return;
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
        if (real != nullptr || integer != nullptr) {
            FormatReal(out, conversion, real != nullptr ? *real : static_cast<double>(*integer));
        } else {
            FormatText(out, conversion, PlainText(*argument));
        }
        return;
    default:
        // Reached by s and p. A number is written in its plain form, and a precision cuts that
        // text too.
        FormatText(out, conversion, PlainText(*argument));
        return;
    }
}

// The conversions that consume an argument; any other letter is not a directive.
bool TakesArgument(char kind) {
    // A directive cut off by the end of the text has kind 0, which is not found because the view
    // leaves out the literal's terminator.
    return std::string_view("sdiuoxXcfFeEgGaAp").find(kind) != std::string_view::npos;
}

} // namespace

std::string FormatMessageText(std::string_view format, const MessageArguments& arguments) {
    std::string out;
    out.reserve(format.size() + 32);
    ArgumentReader reader(arguments);
    size_t pos = 0;
    while (pos < format.size()) {
        const size_t percent = format.find('%', pos);
        if (percent == std::string_view::npos) {
            out.append(format.substr(pos));
            break;
        }
        out.append(format.substr(pos, percent - pos));
        Conversion conversion;
        const size_t end = ParseConversion(format, percent + 1, reader, conversion);
        if (conversion.kind == '%') {
            out += '%';
        } else if (TakesArgument(conversion.kind)) {
            // The value is fetched after parsing, so "%*d" with 5 and 42 uses 5 as the width and
            // writes 42 after three spaces.
            FormatConversion(out, conversion, reader.Next());
        } else if (conversion.kind != 'n') {
            // An unknown or cut directive is kept as written; %n never writes through an argument.
            out.append(format.substr(percent, end - percent));
        }
        // The end lies at least one past the percent sign, so each round advances.
        pos = end;
    }
    return out;
}

} // namespace frontend
