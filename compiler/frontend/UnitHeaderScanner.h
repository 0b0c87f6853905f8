#pragma once
// A quick look at the unit headers of a text source, without parsing it: the names of the programs,
// procedures, functions and algoblocks it declares. Comments, string literals and lines with a colon are
// skipped; a header it cannot make sense of is left out without a message, for the parser to report should
// the file ever be parsed.

#include "compiler/frontend/AnsiByteLess.h"

#include <set>
#include <string>
#include <string_view>

namespace frontend {

class UnitHeaderScanner {
public:
    // Every name as often as it is declared, in code-page byte order.
    using NameTable = std::multiset<std::string, AnsiByteLess>;

    // Scans a Windows-1251 source file; a file that cannot be read, or is not a regular file, leaves the tables empty.
    void ScanFile(const std::string& path);
    // Scans a UTF-8 text whose lines end with "\n".
    void ScanText(std::string_view text);

    const NameTable& Programs() const { return programs_; }
    const NameTable& Procedures() const { return procedures_; }
    const NameTable& Functions() const { return functions_; }
    const NameTable& Algoblocks() const { return algoblocks_; }

    // Not empty, not starting with a decimal digit, and only letters, digits and '_' of the code page.
    static bool IsIdentifier(std::string_view word);

    // The text as words between white space; known only to the scanner's source.
    class WordReader;

private:
    // Reads a function or algoblock header after its keyword; true when the reader stopped on a word that is
    // still to be treated.
    bool ScanFunctionHeader(WordReader& reader, std::string& word, NameTable& table);

    NameTable programs_;
    NameTable procedures_;
    NameTable functions_;
    NameTable algoblocks_;
};

} // namespace frontend
