/*
 * Checks addresses and takes file names apart with plain scans over string views, keeping no state
 * between calls. The address check reads its digits through HexDigitValue, and both file-name
 * functions first cut the folder off through FileName, so a dot in a folder's name is not taken
 * for the start of an extension.
 */
#include "studio/shell/NameFunctions.h"

namespace studio {

bool IsValidIpAddress(std::string_view text) {
    int numbers = 0;
    int sum = 0;
    std::size_t i = 0;
    while (numbers < 4) {
        if (i >= text.size() || text[i] < '0' || text[i] > '9') {
            return false;
        }
        int value = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            value = value * 10 + HexDigitValue(text[i++]);
            // Testing after each digit also keeps value from overflowing on a long run of digits.
            if (value > 255) {
                return false;
            }
        }
        sum += value;
        ++numbers;
        if (i < text.size()) {
            if (text[i] != '.') {
                return false;
            }
            // Steps over the dot, after the fourth number as well, which is how "1.2.3.4." passes.
            ++i;
        } else if (numbers < 4) {
            return false;
        }
    }
    // Text left over fails, as in "1.2.3.4.5"; a sum of 0 means that all four numbers were 0.
    return i == text.size() && sum != 0;
}

int HexDigitValue(char character) {
    if (character >= '0' && character <= '9') {
        return character - '0';
    }
    if (character >= 'a' && character <= 'f') {
        return character - 'a' + 10;
    }
    if (character >= 'A' && character <= 'F') {
        return character - 'A' + 10;
    }
    return 0;
}

namespace {

std::string_view FileName(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

} // namespace

std::string GetFileBaseName(std::string_view path) {
    const std::string_view name = FileName(path);
    // Without a dot rfind gives npos and substr keeps the whole name; "a/b.tar.gz" gives "b.tar".
    return std::string(name.substr(0, name.rfind('.')));
}

std::string GetFileExtension(std::string_view path) {
    const std::string_view name = FileName(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot + 1));
}

} // namespace studio
