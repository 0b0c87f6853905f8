/*
 * Expands a format in one pass from left to right: FormatWindowsText parses each conversion into a
 * Conversion, takes the next argument and appends what Convert returns, and Convert has Digits
 * build the numbers before it pads them. A malformed format is not an error: a conversion cut off
 * by the end of the format is dropped, and an unknown type letter is copied out without using up
 * an argument.
 */
#include "studio/shell/WindowsFormat.h"

#include "platform/win/CodePage.h"
#include "platform/win/Utf8Characters.h"

#include <algorithm>
#include <cstddef>

namespace studio {

namespace {

// One parsed conversion, with the defaults for the parts a format leaves out. hasPrecision is kept
// apart because a bare "." means precision 0, which empties a %s, while no precision prints the
// whole text.
struct Conversion {
    bool left = false;
    bool alternate = false;
    bool zeroPad = false;
    std::size_t width = 0;
    bool hasPrecision = false;
    std::size_t precision = 0;
    char type = 0;
};

// A character code as the system's 16-bit characters hold it.
std::string CharacterText(std::int64_t code) {
    std::string text;
    // Only the low 16 bits count: 0x10041 gives "A".
    win::AppendUtf8(text, static_cast<char32_t>(code & 0xFFFF));
    return text;
}

// Leaves position on the first character that is not a digit; without digits the result is 0.
std::size_t ReadNumber(std::string_view format, std::size_t& position) {
    std::size_t value = 0;
    while (position < format.size() && format[position] >= '0' && format[position] <= '9') {
        // The cap at each step keeps the value from overflowing however many digits follow, and
        // bounds the padding: "99999" reads as 4096.
        value = std::min<std::size_t>(value * 10 + static_cast<std::size_t>(format[position++] - '0'), 4096);
    }
    return value;
}

std::string Digits(const FormatArgument& argument, const Conversion& conversion, std::string& sign) {
    // Keeps the low 32 bits: 4294967297 prints as 1, and -1 under %u prints as 4294967295.
    const auto word = static_cast<std::uint32_t>(argument.Integer());
    std::string digits;
    switch (conversion.type) {
    case 'd':
    case 'i': {
        const auto value = static_cast<std::int32_t>(word);
        if (value < 0) {
            sign = "-";
        }
        // Widened before the negation, because -2147483648 has no positive counterpart in 32 bits.
        digits = std::to_string(value < 0 ? -static_cast<std::int64_t>(value) : value);
        break;
    }
    case 'u':
        digits = std::to_string(word);
        break;
    default: {
        const char* hex = conversion.type == 'x' ? "0123456789abcdef" : "0123456789ABCDEF";
        // The test for empty digits gives zero its one digit. For 26 the loop puts down "a", then
        // "1" in front of it: "1a".
        for (std::uint32_t rest = word; digits.empty() || rest != 0; rest >>= 4) {
            digits.insert(digits.begin(), hex[rest & 0xF]);
        }
        if (conversion.alternate && word != 0) {
            // The prefix travels in sign so that zero padding lands between it and the digits:
            // "%#06x" of 255 gives "0x00ff".
            sign = conversion.type == 'x' ? "0x" : "0X";
        }
        break;
    }
    }
    // A precision is the least number of digits, and a zero printed with precision 0 has none.
    if (conversion.hasPrecision) {
        if (conversion.precision == 0 && word == 0) {
            digits.clear();
        } else if (digits.size() < conversion.precision) {
            // The sign is still apart here, so "%.3d" of -5 gives "-005".
            digits.insert(0, conversion.precision - digits.size(), '0');
        }
    }
    return digits;
}

// The converted value with its padding.
std::string Convert(const Conversion& conversion, const FormatArgument& argument) {
    std::string sign;
    std::string body;
    bool numeric = false;
    const bool textConversion = conversion.type == 's' || conversion.type == 'S';
    // A text given to a number conversion takes this branch too; numeric stays false, so a '0'
    // flag pads it with spaces.
    if (textConversion || (argument.IsText() && conversion.type != 'c' && conversion.type != 'C')) {
        const std::string text = argument.IsText() ? argument.Text() : std::to_string(argument.Integer());
        body = conversion.hasPrecision ? std::string(win::Utf8Prefix(text, conversion.precision)) : text;
    } else if (conversion.type == 'c' || conversion.type == 'C') {
        body = argument.IsText() ? std::string(win::Utf8Prefix(argument.Text(), 1)) : CharacterText(argument.Integer());
    } else {
        numeric = true;
        body = Digits(argument, conversion, sign);
    }
    const std::size_t length = win::Utf8CharacterCount(sign) + win::Utf8CharacterCount(body);
    if (length >= conversion.width) {
        return sign + body;
    }
    const std::size_t padding = conversion.width - length;
    // Tested before the zero flag, so "%-05d" of 7 gives "7" and four spaces.
    if (conversion.left) {
        return sign + body + std::string(padding, ' ');
    }
    // A precision switches zero padding off: "%05.3d" of 7 gives two spaces and "007".
    if (conversion.zeroPad && numeric && !conversion.hasPrecision) {
        return sign + std::string(padding, '0') + body;
    }
    return std::string(padding, ' ') + sign + body;
}

} // namespace

std::string FormatWindowsText(std::string_view format, std::span<const FormatArgument> arguments) {
    std::string out;
    std::size_t next = 0;
    std::size_t position = 0;
    while (position < format.size()) {
        const char c = format[position++];
        if (c != '%') {
            out += c;
            continue;
        }
        Conversion conversion;
        // Flags may repeat and come in any order. Leading zeros are all taken here, so a width
        // read next starts with a digit from 1 to 9.
        for (; position < format.size(); ++position) {
            if (format[position] == '-') {
                conversion.left = true;
            } else if (format[position] == '#') {
                conversion.alternate = true;
            } else if (format[position] == '0') {
                conversion.zeroPad = true;
            } else {
                break;
            }
        }
        conversion.width = ReadNumber(format, position);
        if (position < format.size() && format[position] == '.') {
            ++position;
            conversion.hasPrecision = true;
            conversion.precision = ReadNumber(format, position);
        }
        // The size letter has no effect, and just one is skipped: in "%lld" the second "l" becomes
        // the type, and "ld" is printed.
        if (position < format.size() && (format[position] == 'h' || format[position] == 'l')) {
            ++position;
        }
        if (position == format.size()) {
            break;
        }
        conversion.type = format[position++];
        switch (conversion.type) {
        case 'c':
        case 'C':
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X':
        case 's':
        case 'S':
            if (next < arguments.size()) {
                out += Convert(conversion, arguments[next++]);
            }
            break;
        default:
            // "%%" among them: the letter stands for itself.
            out += conversion.type;
            break;
        }
    }
    return std::string(win::Utf8Prefix(out, WindowsFormatLimit));
}

} // namespace studio
