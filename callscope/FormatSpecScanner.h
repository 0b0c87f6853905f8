#pragma once
// Walks the printf-style conversions of an event text. A conversion runs from its "%" to the first conversion letter
// after it, whatever lies between; "%%" is a literal percent sign, as for printf, and opens none. A "%" with no
// conversion letter after it opens none either.
//
//     FormatSpecScanner scanner(text);
//     for (scanner.First(); !scanner.AtEnd(); scanner.Next()) use(scanner.Type());

#include <cstddef>
#include <string>
#include <string_view>

namespace callscope {

class FormatSpecScanner {
public:
    // The types of the conversion letters: the argument type codes of the call analysers.
    static constexpr int Integer = 2;
    static constexpr int Real = 3;
    static constexpr int String = 4;

    explicit FormatSpecScanner(std::string text) : text_(std::move(text)) {}

    void First();
    void Next();
    bool AtEnd() const { return position_ == std::string::npos; }
    // The type of the conversion found last.
    int Type() const { return type_; }

    // Integer, Real or String for a conversion letter; 0 for any other character.
    static int TypeOfLetter(char letter);

private:
    void Find(std::size_t from);

    std::string text_;
    std::size_t position_ = std::string::npos;
    int type_ = 0;
};

} // namespace callscope
