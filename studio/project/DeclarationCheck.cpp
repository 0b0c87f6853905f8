/*
 * Decides whether a variable or constant may be declared by a chain of refusals: the name first,
 * then the type, then the value against the type's numeric code from the keyword store. Both
 * public checks go through CheckName and CheckValue, so a change to either affects variables and
 * constants alike. The object keeps only a reference to the store, which must outlive it.
 */
#include "studio/project/DeclarationCheck.h"

#include "platform/win/CodePage.h"
#include "studio/shell/CKeyWordsStore.h"
#include "studio/shell/CharacterClasses.h"

#include <algorithm>
#include <cstdlib>

namespace studio {

namespace {

bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A "-" only in front, at most maxPoints points, digits otherwise.
bool IsNumberText(std::string_view text, int maxPoints) {
    if (!text.empty() && text.front() == '-') {
        text.remove_prefix(1);
    }
    int points = 0;
    for (char c : text) {
        if (c == '.') {
            if (++points > maxPoints) {
                return false;
            }
        } else if (c < '0' || c > '9') {
            return false;
        }
    }
    // Empty text gets here as well, so a value left blank counts as a number.
    return true;
}

} // namespace

bool DeclarationCheck::CheckName(const std::string& name) const {
    const std::string ansi = win::Utf8ToAnsi(name);
    // Characters are tested in their code page spelling, but the keyword store is asked in UTF-8;
    // hence the prefix is converted back further down.
    if (ansi.empty() || keywords_.IsKeyWord(name) || IsDigit(static_cast<unsigned char>(ansi[0]))) {
        return false;
    }
    for (char c : ansi) {
        const auto byte = static_cast<unsigned char>(c);
        if (!IsLetter(byte) && !IsDigit(byte) && c != '_') {
            return false;
        }
    }
    // A reserved database prefix followed by nothing but digits names a database variable.
    return !(ansi.size() >= 2 && keywords_.IsKeyWord(win::AnsiToUtf8(ansi.substr(0, 2))) &&
             AllDigits(std::string_view(ansi).substr(2)));
}

bool DeclarationCheck::CheckValue(int typeCode, const std::string& value) const {
    switch (typeCode) {
    case 1:
        return IsNumberText(value, 1);
    case 2: {
        if (!IsNumberText(value, 0)) {
            return false;
        }
        // On overflow strtol returns the limit of long, so an overlong number still falls outside
        // the range: "-32768" passes, "32768" and "99999999999" do not.
        const long number = std::strtol(value.c_str(), nullptr, 10);
        return number >= -32768 && number <= 32767;
    }
    case 3:
        // No sign is allowed here: "001" passes as 1, "-1" fails on its "-".
        return value.empty() || (AllDigits(value) && (std::strtol(value.c_str(), nullptr, 10) == 0 ||
                                                      std::strtol(value.c_str(), nullptr, 10) == 1));
    default:
        return true;
    }
}

bool DeclarationCheck::CheckVariableDeclaration(const std::string& name, const std::string& type,
                                                const std::string& value, const std::string& dimension) const {
    if (!CheckName(name) || type.empty()) {
        return false;
    }
    const int typeCode = keywords_.GetTypeCode(type);
    if (typeCode == 0) {
        return false;
    }
    const bool plainNumber = !dimension.empty() && AllDigits(dimension);
    // Dimension "0" means a single variable, whose value is checked; "10" means an array, whose
    // value is not looked at. An empty dimension is refused at the end.
    const bool array = plainNumber && std::strtol(dimension.c_str(), nullptr, 10) > 0;
    if (!array && !CheckValue(typeCode, value)) {
        return false;
    }
    return plainNumber && dimension.size() <= 5 && std::strtol(dimension.c_str(), nullptr, 10) <= 32767;
}

bool DeclarationCheck::CheckConstantDeclaration(const std::string& name, const std::string& type,
                                                const std::string& value) const {
    if (!CheckName(name) || type.empty()) {
        return false;
    }
    const int typeCode = keywords_.GetTypeCode(type);
    if (typeCode == 0) {
        return false;
    }
    if (typeCode == 4) {
        return win::Utf8ToAnsi(value).size() <= 63 && value.find('"') == std::string::npos;
    }
    return CheckValue(typeCode, value);
}

std::string DeclarationCheck::NormaliseValue(const std::string& type, std::string value) {
    if (type != "Цел" && type != "Вещ") {
        return value;
    }
    if (!value.empty()) {
        // "007" has its first other character at 2 and becomes "7"; "000" has none, so size() - 1
        // keeps the last zero. "0.5" becomes ".5" here and regains its zero below.
        value = value.substr(std::min(value.find_first_not_of('0'), value.size() - 1));
    }
    if (!value.empty() && value.front() == '.') {
        value = "0" + value;
    }
    if (!value.empty() && value.back() == '.') {
        value += "0";
    }
    return value;
}

} // namespace studio
