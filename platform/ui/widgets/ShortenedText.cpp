/*
 * Cuts a UTF-8 text by whole characters, calling the caller's measure again after each cut.
 */
#include "platform/ui/widgets/ShortenedText.h"

#include "platform/win/CodePage.h"

namespace ui {

namespace {

// The length of the text without its last character.
std::size_t WithoutLastCharacter(const std::string& text) {
    std::size_t at = 0;
    std::size_t last = 0;
    // Walks from the start, because the length of a character is known only by decoding it; `last`
    // trails one character behind.
    while (at < text.size()) {
        last = at;
        at += win::DecodeUtf8(std::string_view(text).substr(at)).length;
    }
    return last;
}

} // namespace

std::string ShortenText(const std::string& text, int width, int margin,
                        const std::function<int(const std::string&)>& measure) {
    // The margin counts only once dots are needed.
    if (text.empty() || measure(text) <= width) {
        return text;
    }
    const std::string dots = "...";
    std::string rest = text;
    const std::size_t first = win::DecodeUtf8(text).length;
    while (rest.size() > first && measure(rest + dots) + margin > width) {
        rest.resize(WithoutLastCharacter(rest));
    }
    return rest + dots;
}

} // namespace ui
