/*
 * Turns description text into words with named fields and reports faults by line number. Lines
 * cuts the text at line feeds and hands each line with content to SplitLine, which separates the
 * word from its Name=value pairs and marks quoted values as texts. Values stay strings until a
 * caller has Number convert one. Faults found in any of these steps leave through Fail as an
 * Error.
 */
#include "testing/DescriptionText.h"

#include <algorithm>
#include <cstdlib>

namespace testing_peers {

namespace {

// The carriage return counts as a blank, so text with CR LF line ends reads the same.
constexpr std::string_view Blanks = " \t\r";

DescriptionText::Line SplitLine(std::string_view text, int number) {
    DescriptionText::Line line;
    line.number = number;
    // Lines passes on lines with a non-blank character, so at is a valid index here; npos would
    // make substr throw.
    std::size_t at = text.find_first_not_of(Blanks);
    const std::size_t wordEnd = std::min(text.find_first_of(Blanks, at), text.size());
    line.word = std::string(text.substr(at, wordEnd - at));
    at = wordEnd;
    for (at = text.find_first_not_of(Blanks, at); at != std::string_view::npos;
         at = text.find_first_not_of(Blanks, at)) {
        const std::size_t equals = text.find('=', at);
        if (equals == std::string_view::npos)
            DescriptionText::Fail(number, "a field without a value");
        DescriptionText::Field field;
        field.name = std::string(text.substr(at, equals - at));
        at = equals + 1;
        if (at < text.size() && text[at] == '"') {
            field.text = true;
            for (++at; at < text.size() && text[at] != '"'; ++at) {
                // The character after a backslash is taken unexamined, so an escaped quote does
                // not end the text: "a\"b" gives a"b.
                if (text[at] == '\\' && at + 1 < text.size())
                    ++at;
                field.value += text[at];
            }
            if (at >= text.size())
                DescriptionText::Fail(number, "a text without its closing quote");
            ++at;
        } else {
            const std::size_t end = std::min(text.find_first_of(Blanks, at), text.size());
            field.value = std::string(text.substr(at, end - at));
            at = end;
        }
        line.fields.push_back(std::move(field));
    }
    return line;
}

} // namespace

std::vector<DescriptionText::Line> DescriptionText::Lines(std::string_view text) {
    std::vector<Line> lines;
    int number = 0;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        // For a last line without a line feed end is text.size(), so start passes it and the loop
        // ends.
        start = end + 1;
        ++number;
        const std::size_t first = line.find_first_not_of(Blanks);
        if (first != std::string_view::npos && line[first] != '#')
            lines.push_back(SplitLine(line, number));
    }
    return lines;
}

long DescriptionText::Number(const Field& field, int line) {
    char* end = nullptr;
    const long value = std::strtol(field.value.c_str(), &end, 0);
    // A quoted "12" is refused, as are an empty value, where strtol consumes nothing, and 12a,
    // where end stops at the a.
    if (field.text || end == field.value.c_str() || *end != '\0')
        Fail(line, "not a number: " + field.value);
    return value;
}

void DescriptionText::Fail(int line, const std::string& what) {
    throw Error("line " + std::to_string(line) + ": " + what);
}

} // namespace testing_peers
