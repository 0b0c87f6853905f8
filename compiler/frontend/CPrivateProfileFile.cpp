#include "compiler/frontend/CPrivateProfileFile.h"

#include "platform/win/PrivateProfile.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace frontend {

namespace {

constexpr std::size_t NumberBufferSize = 260;

// As a C long of 32 bits: leading blanks and a sign, then digits up to the first other character; saturated.
int32_t ToLong(std::string_view text) {
    std::size_t position = 0;
    while (position < text.size() && (text[position] == ' ' || (text[position] >= '\t' && text[position] <= '\r')))
        ++position;
    bool negative = false;
    if (position < text.size() && (text[position] == '+' || text[position] == '-'))
        negative = text[position++] == '-';
    int64_t value = 0;
    constexpr int64_t limit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    for (; position < text.size() && text[position] >= '0' && text[position] <= '9'; ++position)
        value = std::min(value * 10 + (text[position] - '0'), limit);
    if (negative)
        return static_cast<int32_t>(-value);
    return static_cast<int32_t>(std::min<int64_t>(value, std::numeric_limits<int32_t>::max()));
}

// As a C double, with a decimal point whatever the locale.
double ToDouble(std::string_view text) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const std::string terminated(text);
    return strtod_l(terminated.c_str(), nullptr, cLocale);
}

} // namespace

bool CPrivateProfileFile::Open(const std::string& path, int mode) {
    document_ = win::ReadPrivateProfileDocument(path);
    mode_ = mode;
    return true;
}

bool CPrivateProfileFile::Close() {
    document_ = win::PrivateProfileDocument();
    return true;
}

std::size_t CPrivateProfileFile::GetString(std::string_view section, std::string_view key, std::string& out,
                                           std::size_t size, std::string_view defaultValue) const {
    return win::GetPrivateProfileString(document_, section, key, defaultValue, out, size);
}

std::string CPrivateProfileFile::NumberText(std::string_view section, std::string_view key,
                                            std::string_view defaultValue) const {
    std::string text;
    GetString(section, key, text, NumberBufferSize, defaultValue);
    return text;
}

int32_t CPrivateProfileFile::GetInt(std::string_view section, std::string_view key, int32_t defaultValue) const {
    return ToLong(NumberText(section, key, std::to_string(defaultValue)));
}

double CPrivateProfileFile::GetDouble(std::string_view section, std::string_view key, double defaultValue) const {
    // A marker no number starts with tells a missing key from a present one.
    const std::string text = NumberText(section, key, "\x01");
    return text == "\x01" ? defaultValue : ToDouble(text);
}

} // namespace frontend
