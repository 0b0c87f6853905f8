#pragma once
// A reader of plain-text interface descriptions of program units: the names of programs and procedures, and the
// typed input and output variables of functions and algoblocks. It reads word by word with the header keywords
// and comment brackets of the text language; whatever does not fit is passed over, no error is reported.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace studio {

struct HeaderVariable {
    // The parser's own type codes.
    static constexpr std::int32_t Logical = 1;
    static constexpr std::int32_t Integer = 2;
    static constexpr std::int32_t Real = 3;

    std::string name;
    std::int32_t type = 0;

    bool operator==(const HeaderVariable&) const = default;
};

struct HeaderInterface {
    std::vector<HeaderVariable> inputs;
    std::vector<HeaderVariable> outputs;

    bool operator==(const HeaderInterface&) const = default;
};

// Names in the byte order of their code page 1251 spelling, letter case counting.
struct AnsiByteOrder {
    bool operator()(const std::string& left, const std::string& right) const;
};

class ProgramHeaderParser {
public:
    // The text in UTF-8.
    void ParseText(std::string_view text);
    // A file in code page 1251; one that cannot be read gives an empty parse.
    void ParseFile(const std::string& path);

    // Not empty, no digit first, only letters (Cyrillic too), digits and "_".
    static bool IsIdentifier(std::string_view word);

    const std::set<std::string, AnsiByteOrder>& GetPrograms() const { return programs_; }
    const std::set<std::string, AnsiByteOrder>& GetProcedures() const { return procedures_; }
    const std::map<std::string, HeaderInterface, AnsiByteOrder>& GetFunctions() const { return functions_; }
    const std::map<std::string, HeaderInterface, AnsiByteOrder>& GetAlgoblocks() const { return algoblocks_; }

private:
    class WordStream;
    enum class SectionEnd { Completed, Failed, EndOfInput };

    // The text in code page 1251.
    void ParseStream(WordStream& stream);
    // Reads an interface after its keyword; false when the parse ends.
    bool ReadInterface(WordStream& stream, std::map<std::string, HeaderInterface, AnsiByteOrder>& into);
    SectionEnd ReadSection(WordStream& stream, std::vector<HeaderVariable>& variables);

    std::set<std::string, AnsiByteOrder> programs_;
    std::set<std::string, AnsiByteOrder> procedures_;
    std::map<std::string, HeaderInterface, AnsiByteOrder> functions_;
    std::map<std::string, HeaderInterface, AnsiByteOrder> algoblocks_;
};

// Equal ignoring letter case, Cyrillic included.
bool EqualsNoCase(std::string_view left, std::string_view right);

} // namespace studio
