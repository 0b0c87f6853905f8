/*
 * Implements the profile calls as thin layers over PrivateProfileDocument. A read loads the
 * document, or takes one loaded beforehand, looks up a value or a list and cuts it to the caller's
 * buffer size. A write goes through EditDocument, which loads the file, applies one edit and saves
 * if the edit reports a change. The integer and struct functions convert to and from text and
 * build on the string functions, so they share the same lookup and quoting rules.
 */
#include "platform/win/PrivateProfile.h"

#include "platform/win/CodePage.h"
#include "platform/win/PrivateProfileDocument.h"
#include "platform/win/PrivateProfileText.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <limits>
#include <vector>

namespace win {

namespace {

constexpr std::size_t kUnlimited = std::numeric_limits<std::size_t>::max();

// Loads, edits and saves; the file is written only when the edit changed something.
template <typename Edit> bool EditDocument(const std::string& path, Edit edit) {
    // A missing file loads as an empty document, so a write can create it. Any other load failure
    // stops here, before an edit could replace contents that were not read.
    std::optional<PrivateProfileDocument> document = PrivateProfileDocument::Load(path);
    if (!document) {
        return false;
    }
    // An edit that changes nothing, such as deleting an absent key, counts as success without
    // touching the file.
    return !edit(*document) || document->Save(path);
}

// The byte length of the first count characters, counted as the code page counts them: each
// step of the UTF-8 decoder becomes one byte there.
std::size_t PrefixLength(std::string_view utf8, std::size_t count, std::size_t& characters) {
    std::size_t length = 0;
    characters = 0;
    while (length < utf8.size() && characters < count) {
        length += DecodeUtf8(utf8.substr(length)).length;
        ++characters;
    }
    return length;
}

// One place of the buffer is kept for the terminator, and a size of 0 is handled apart because 0 -
// 1 would wrap to a huge count. Cutting by characters never splits a UTF-8 sequence: six Cyrillic
// letters with bufferSize 4 give three letters, 6 bytes in out, and the result 3.
std::size_t CopyText(std::string_view text, std::string& out, std::size_t bufferSize) {
    std::size_t characters = 0;
    out.assign(text.substr(0, PrefixLength(text, bufferSize == 0 ? 0 : bufferSize - 1, characters)));
    return characters;
}

// Names each followed by '\0'; the list's own final '\0' is the caller's terminator.
template <typename Names> std::size_t CopyList(const Names& names, std::string& out, std::size_t bufferSize) {
    std::string list;
    for (const auto& name : names) {
        list += name;
        list += '\0';
    }
    std::size_t characters = 0;
    PrefixLength(list, kUnlimited, characters);
    // The names "a" and "bc" make 5 characters with their '\0's and so need a bufferSize of 6.
    // With 5 the list is cut: CopyText gets 4 and keeps 3 characters, "a", '\0' and "b". Sizes 0
    // and 1 give an empty result.
    if (characters + 1 <= bufferSize) {
        out = std::move(list);
        return characters;
    }
    return CopyText(list, out, bufferSize < 2 ? 0 : bufferSize - 1);
}

// The size test keeps a lone quote from matching itself as both ends. Just the outermost pair
// goes, and unmatched quotes stay part of the value.
std::string_view WithoutQuotes(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// Leading blanks, an optional sign, then as many digits as there are; saturates instead of overflowing.
int ParseLeadingInteger(std::string_view text) {
    text = TrimLeftBlanks(text);
    if (text.empty()) {
        return 0;
    }
    std::size_t position = 0;
    const bool negative = text[position] == '-';
    if (text[position] == '-' || text[position] == '+') {
        ++position;
    }
    // The magnitude of INT_MIN is one more than INT_MAX, so the limit depends on the sign; it is
    // computed in 64 bits because negating INT_MIN as an int overflows.
    const int64_t limit = negative ? -static_cast<int64_t>(INT_MIN) : INT_MAX;
    int64_t magnitude = 0;
    for (; position < text.size() && text[position] >= '0' && text[position] <= '9'; ++position) {
        // Clamping at each digit keeps the product well within 64 bits however long the number is.
        // "-2147483649" stops at 2147483648 and yields INT_MIN; "12px" yields 12.
        magnitude = std::min<int64_t>(magnitude * 10 + (text[position] - '0'), limit);
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

int HexDigit(char digit) {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'A' && digit <= 'F') {
        return digit - 'A' + 10;
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    return -1;
}

} // namespace

// Turns a failed load into an empty document, so that reads fall back to their defaults; writes
// use Load directly because they must tell the two apart.
PrivateProfileDocument ReadPrivateProfileDocument(const std::string& path) {
    return PrivateProfileDocument::Load(path).value_or(PrivateProfileDocument());
}

std::size_t GetPrivateProfileString(std::optional<std::string_view> section, std::optional<std::string_view> key,
                                    std::string_view defaultValue, std::string& out, std::size_t bufferSize,
                                    const std::string& path) {
    return GetPrivateProfileString(ReadPrivateProfileDocument(path), section, key, defaultValue, out, bufferSize);
}

std::size_t GetPrivateProfileString(const PrivateProfileDocument& document, std::optional<std::string_view> section,
                                    std::optional<std::string_view> key, std::string_view defaultValue,
                                    std::string& out, std::size_t bufferSize) {
    if (!section) {
        return CopyList(document.SectionNames(), out, bufferSize);
    }
    if (!key) {
        return CopyList(document.KeyNames(*section), out, bufferSize);
    }
    const std::optional<std::string_view> value = document.Value(*section, *key);
    // Quotes are taken off a stored value but not off the default, which loses its trailing blanks
    // instead.
    return CopyText(value ? WithoutQuotes(*value) : TrimRightBlanks(defaultValue), out, bufferSize);
}

std::string GetPrivateProfileString(std::optional<std::string_view> section, std::optional<std::string_view> key,
                                    std::string_view defaultValue, const std::string& path) {
    std::string out;
    GetPrivateProfileString(section, key, defaultValue, out, kUnlimited, path);
    return out;
}

int GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue, const std::string& path) {
    // The empty default makes a missing key and an empty value look alike, also one stored as a
    // bare pair of quotes; both give defaultValue. Text without leading digits is not empty and
    // gives 0.
    const std::string value = GetPrivateProfileString(section, key, "", path);
    return value.empty() ? defaultValue : ParseLeadingInteger(value);
}

bool WritePrivateProfileString(std::optional<std::string_view> section, std::optional<std::string_view> key,
                               std::optional<std::string_view> value, const std::string& path) {
    if (!section) {
        // Windows' call to flush its cache, which succeeds; we keep no cache.
        return !key && !value;
    }
    return EditDocument(path, [&](PrivateProfileDocument& document) {
        // Without a key the whole section goes, whatever value holds, so this test must come
        // before the one for the value.
        if (!key) {
            return document.DeleteSection(*section);
        }
        if (!value) {
            return document.DeleteKey(*section, *key);
        }
        return document.SetValue(*section, *key, *value);
    });
}

std::size_t GetPrivateProfileSection(std::string_view section, std::string& out, std::size_t bufferSize,
                                     const std::string& path) {
    return CopyList(ReadPrivateProfileDocument(path).Entries(section), out, bufferSize);
}

std::string GetPrivateProfileSection(std::string_view section, const std::string& path) {
    std::string out;
    GetPrivateProfileSection(section, out, kUnlimited, path);
    return out;
}

bool WritePrivateProfileSection(std::string_view section, std::string_view entries, const std::string& path) {
    std::vector<std::string_view> lines;
    // An empty entry ends the list, so "a=1\0b=2\0\0" gives two lines. Text that stops without its
    // final '\0' is accepted too: the last entry then runs to the end. The lines are views into
    // entries, which outlives the edit.
    while (!entries.empty() && entries.front() != '\0') {
        const std::size_t end = entries.find('\0');
        lines.push_back(entries.substr(0, end));
        entries.remove_prefix(end == std::string_view::npos ? entries.size() : end + 1);
    }
    return EditDocument(path,
                        [&](PrivateProfileDocument& document) { return document.ReplaceEntries(section, lines); });
}

bool GetPrivateProfileStruct(std::string_view section, std::string_view key, void* buffer, std::size_t size,
                             const std::string& path) {
    return GetPrivateProfileStruct(ReadPrivateProfileDocument(path), section, key, buffer, size);
}

bool GetPrivateProfileStruct(const PrivateProfileDocument& document, std::string_view section, std::string_view key,
                             void* buffer, std::size_t size) {
    std::string value;
    GetPrivateProfileString(document, section, key, "", value, kUnlimited);
    // Two digits for each data byte and two for the checksum; a missing key reads as empty text
    // and fails here as well.
    if (value.size() != 2 * size + 2) {
        return false;
    }
    std::vector<unsigned char> bytes(size + 1);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int high = HexDigit(value[2 * i]);
        const int low = HexDigit(value[2 * i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        bytes[i] = static_cast<unsigned char>(high << 4 | low);
    }
    unsigned checksum = 0;
    for (std::size_t i = 0; i < size; ++i) {
        checksum += bytes[i];
    }
    if ((checksum & 0xFF) != bytes[size]) {
        return false;
    }
    // Copied after all checks have passed, so a failure leaves the caller's buffer as it was.
    std::copy_n(bytes.begin(), size, static_cast<unsigned char*>(buffer));
    return true;
}

bool WritePrivateProfileStruct(std::string_view section, std::string_view key, const void* buffer, std::size_t size,
                               const std::string& path) {
    if (buffer == nullptr) {
        return WritePrivateProfileString(section, key, std::nullopt, path);
    }
    constexpr char kDigits[] = "0123456789ABCDEF";
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    std::string text;
    text.reserve(2 * size + 2);
    unsigned checksum = 0;
    // The extra pass at i == size writes the checksum, taken before that pass adds to the sum. The
    // bytes 01 and FF add up to 0x100, whose low byte is 00, so the text is "01FF00".
    for (std::size_t i = 0; i <= size; ++i) {
        const unsigned byte = i < size ? bytes[i] : checksum & 0xFF;
        checksum += byte;
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return WritePrivateProfileString(section, key, text, path);
}

} // namespace win
