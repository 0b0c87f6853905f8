#include "messages/MessageText.h"

#include "common/PrintfConversion.h"

namespace messages {

namespace {

using common::ConversionKind;
using common::KindOfConversion;

constexpr std::string_view FlagCharacters = "-+ #0";
// Wider fields are no field a journal line can show; such a conversion is copied as it stands.
constexpr unsigned MaxField = 255;

bool IsIn(std::string_view set, char c) {
    return set.find(c) != std::string_view::npos;
}

struct Conversion {
    std::string flags;
    std::string width;
    std::string precision; // with its '.', empty when none is given
    char letter = 0;
    std::size_t length = 0; // characters of the format it took, '%' included
};

// The conversion at format[at] == '%'; letter 0 when the characters after the '%' make none. A format is read
// stricter than an event text (common/EventJournal): flags, width, precision and length letters in this order only,
// and fields no wider than a journal line, so that a format never steers more than the printing of one value.
Conversion ReadConversion(std::string_view format, std::size_t at) {
    Conversion conversion;
    std::size_t i = at + 1;
    while (i < format.size() && IsIn(FlagCharacters, format[i])) {
        conversion.flags += format[i++];
    }
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
        conversion.width += format[i++];
    }
    if (i < format.size() && format[i] == '.') {
        conversion.precision = format[i++];
        while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
            conversion.precision += format[i++];
        }
    }
    while (i < format.size() && IsIn(common::LengthLetters, format[i])) {
        ++i;
    }
    const auto fieldFits = [](const std::string& digits) {
        return digits.size() <= 3 && (digits.empty() || std::stoul(digits) <= MaxField);
    };
    const std::string precisionDigits = conversion.precision.empty() ? "" : conversion.precision.substr(1);
    if (i < format.size() && fieldFits(conversion.width) && fieldFits(precisionDigits) &&
        KindOfConversion(format[i]) != ConversionKind::None) {
        conversion.letter = format[i++];
    }
    conversion.length = i - at;
    return conversion;
}

std::string Printed(const std::string& format, auto value) {
    return common::PrintedConversion<2 * MaxField + 63>(format, value);
}

std::size_t CodePoints(std::string_view utf8) {
    std::size_t count = 0;
    for (const char c : utf8) {
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
    return count;
}

// The text cut to `limit` characters (not bytes, so that a Cyrillic letter is never split).
std::string CutText(std::string_view utf8, std::size_t limit) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80 && count++ == limit) {
            return std::string(utf8.substr(0, i));
        }
    }
    return std::string(utf8);
}

// A text in a field of the conversion's width, counted in characters; the precision cuts it.
std::string TextInField(std::string text, const Conversion& conversion) {
    if (conversion.precision.size() > 1 || conversion.precision == ".") {
        text = CutText(text, conversion.precision == "." ? 0 : std::stoul(conversion.precision.substr(1)));
    }
    const std::size_t width = conversion.width.empty() ? 0 : std::stoul(conversion.width);
    const std::size_t characters = CodePoints(text);
    if (characters < width) {
        const std::string padding(width - characters, ' ');
        text = IsIn(conversion.flags, '-') ? text + padding : padding + text;
    }
    return text;
}

std::string PrintValue(const Conversion& conversion, const MessageValue& value) {
    const std::string head = "%" + conversion.flags + conversion.width;
    const char letter = conversion.letter;
    const ConversionKind kind = KindOfConversion(letter);
    if (kind == ConversionKind::Integer) {
        if (value.kind == MessageValue::Kind::Integer) {
            // A character only for a code that is one in every code page; any other prints as its number.
            if (letter == 'c' || letter == 'C') {
                return value.integer > 0 && value.integer < 0x80 ? Printed(head + "c", value.integer)
                                                                 : Printed(head + "d", value.integer);
            }
            return Printed(head + conversion.precision + letter, value.integer);
        }
        if (value.kind == MessageValue::Kind::Real) {
            return Printed(head + "g", value.real);
        }
        return TextInField(value.text, Conversion{conversion.flags, conversion.width, {}, 's', 0});
    }
    if (kind == ConversionKind::Real) {
        if (value.kind == MessageValue::Kind::Text) {
            return TextInField(value.text, Conversion{conversion.flags, conversion.width, {}, 's', 0});
        }
        const double real = value.kind == MessageValue::Kind::Real ? value.real : value.integer;
        return Printed(head + conversion.precision + letter, real);
    }
    if (value.kind == MessageValue::Kind::Text) {
        return TextInField(value.text, conversion);
    }
    return TextInField(ValueText(value), Conversion{conversion.flags, conversion.width, {}, 's', 0});
}

} // namespace

std::string FormatMessageText(std::string_view format, std::span<const MessageValue> values) {
    std::string out;
    std::size_t next = 0;
    std::size_t i = 0;
    while (i < format.size()) {
        if (format[i] != '%') {
            out += format[i++];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        const Conversion conversion = ReadConversion(format, i);
        if (conversion.letter != 0 && next < values.size()) {
            out += PrintValue(conversion, values[next++]);
        } else {
            out += format.substr(i, conversion.length);
        }
        i += conversion.length;
    }
    for (; next < values.size(); ++next) {
        out += ' ' + ValueText(values[next]);
    }
    return out;
}

std::string ValueText(const MessageValue& value) {
    switch (value.kind) {
    case MessageValue::Kind::Integer:
        return std::to_string(value.integer);
    case MessageValue::Kind::Real:
        return Printed("%g", value.real);
    case MessageValue::Kind::Text:
        return value.text;
    }
    return {};
}

std::string EventFallbackText(std::int32_t dictionary, std::int32_t event, std::span<const MessageValue> values) {
    std::string text = "Событие " + std::to_string(event) + " словаря " + std::to_string(dictionary);
    for (std::size_t i = 0; i < values.size(); ++i) {
        text += (i == 0 ? ": " : ", ") + ValueText(values[i]);
    }
    return text;
}

} // namespace messages
