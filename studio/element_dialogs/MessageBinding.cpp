/*
 * Checks, words and builds the names that tie a message to a database variable. CheckBindingName
 * splits a name into a two-letter prefix and a number, BindingNameCheckText words its result, and
 * BindingName goes the other way, from group and number to name; both directions share the
 * Prefixes table.
 */
#include "studio/element_dialogs/MessageBinding.h"

#include "platform/win/AnsiCompare.h"
#include "platform/win/CodePage.h"

#include <algorithm>
#include <array>

namespace studio {

namespace {

// The order matters: BindingName takes group 1 as the first entry.
constexpr std::array<std::string_view, 5> Prefixes = {"ва", "ав", "вд", "дв", "рв"};
constexpr long MaxBindingNumber = 32767;

} // namespace

BindingNameCheck CheckBindingName(std::string_view name) {
    if (name.empty())
        return BindingNameCheck::Accepted;
    // In UTF-8 a Cyrillic letter takes two bytes; in UTF-16 it is one unit, so the prefix can be
    // cut by count.
    const std::u16string wide = win::Utf8ToUtf16(name);
    if (wide.size() < 2)
        return BindingNameCheck::Malformed;
    const std::string prefix = win::Utf16ToUtf8(wide.substr(0, 2));
    bool known = false;
    for (std::string_view candidate : Prefixes)
        known = known || win::EqualNoCase(prefix, candidate);
    if (!known)
        return BindingNameCheck::Malformed;
    const std::u16string digits = wide.substr(2);
    if (digits.empty())
        return BindingNameCheck::NumberMissing;
    long value = 0;
    for (char16_t c : digits) {
        if (c < u'0' || c > u'9')
            return BindingNameCheck::Malformed;
        // The cap stops overflow but the loop runs on, so "ва99999x" is Malformed, not
        // NumberOutOfRange.
        value = std::min(value * 10 + (c - u'0'), MaxBindingNumber + 1);
    }
    return value >= 1 && value <= MaxBindingNumber ? BindingNameCheck::Accepted : BindingNameCheck::NumberOutOfRange;
}

std::string BindingNameCheckText(BindingNameCheck check) {
    switch (check) {
    case BindingNameCheck::Accepted:
        return {};
    case BindingNameCheck::Malformed:
        return "Некорректное имя переменной";
    case BindingNameCheck::NumberMissing:
        return "Введите номер переменной.";
    case BindingNameCheck::NumberOutOfRange:
        return "Номер переменной должен быть в пределах от 1 до 32767.";
    }
    return {};
}

std::string BindingName(int group, int number) {
    if (group < 1 || group > static_cast<int>(Prefixes.size()))
        return {};
    return std::string(Prefixes[static_cast<std::size_t>(group - 1)]) + std::to_string(number);
}

std::string ControllerEventText(std::string_view oem) {
    return win::OemToUtf8(oem);
}

} // namespace studio
