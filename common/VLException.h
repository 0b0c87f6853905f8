#pragma once
// An error message of a module's string table, formatted with printf-style arguments. The module throws it
// inside and, at its COM boundary, hands what() to the caller as error information.
//
//     throw VLException(ShelfStrings, 134, "CVelmorLibrarian::Open");

#include "common/PrintfText.h"
#include "platform/win/CodePage.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace common {

struct StringTableEntry {
    unsigned id;
    std::string_view text;
};

using StringTable = std::span<const StringTableEntry>;

// The text `id` of the table, in UTF-8, formatted with the arguments (C strings in UTF-8 and numbers); an id
// without text gives an empty text.
template <class... Arguments> std::string FormatMessageText(StringTable table, unsigned id, Arguments... arguments) {
    const auto entry = std::find_if(table.begin(), table.end(), [id](const auto& e) { return e.id == id; });
    if (entry == table.end()) {
        return {};
    }
    const std::string format(entry->text);
    return PrintfText(format.c_str(), arguments...);
}

class VLException : public std::runtime_error {
public:
    // The message text keeps at most this many characters.
    static constexpr std::size_t MaxLength = 511;

    template <class... Arguments>
    VLException(StringTable table, unsigned id, Arguments... arguments)
        : std::runtime_error(Shorten(FormatMessageText(table, id, arguments...))), id_(id) {}

    unsigned GetId() const { return id_; }

private:
    // Cuts between characters, never inside one.
    static std::string Shorten(std::string text) {
        std::size_t characters = 0;
        std::size_t position = 0;
        while (position < text.size() && characters < MaxLength) {
            position += win::DecodeUtf8(std::string_view(text).substr(position)).length;
            ++characters;
        }
        text.resize(position);
        return text;
    }

    unsigned id_;
};

} // namespace common
