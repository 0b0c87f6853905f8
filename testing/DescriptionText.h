#pragma once
// The readable descriptions from which files are written for the examples and the default data folder: one item
// per line, a word naming what the line describes, then its fields, "Name=\"Насос\"" for a text (a backslash takes
// the next character as it is) and "Number=12" for a number. Blank lines and lines starting with '#' are skipped.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace testing_peers {

class DescriptionText {
public:
    class Error : public std::runtime_error {
    public:
        explicit Error(const std::string& what) : std::runtime_error(what) {}
    };

    struct Field {
        std::string name;
        std::string value;
        bool text = false;
    };

    struct Line {
        int number = 0;
        std::string word;
        std::vector<Field> fields;
    };

    // The described lines of the UTF-8 text, numbered from 1 as they stand in it; throws Error naming the line of
    // a fault.
    static std::vector<Line> Lines(std::string_view text);
    // The whole number a field holds (decimal, or hexadecimal after 0x); throws Error when it holds none.
    static long Number(const Field& field, int line);
    [[noreturn]] static void Fail(int line, const std::string& what);
};

} // namespace testing_peers
