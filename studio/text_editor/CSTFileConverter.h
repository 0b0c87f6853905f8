#pragma once
// Rewrites the old type names of a text program for the newer platforms: "вещ" becomes "Вещ32" and "цел"
// becomes "Цел16", in any letter case, as whole words of the program text; strings and comments are left
// as they are. Every line of the result ends with CR LF. The file is replaced only once the whole converted
// text is written beside it.

#include <map>
#include <string>

namespace studio {

class CSTFileConverter {
public:
    explicit CSTFileConverter(std::string path);
    virtual ~CSTFileConverter() = default;

    // False, with the file untouched, when it cannot be read or the converted text cannot be written.
    virtual bool ConvertFile();

    // One line, with the state of a block comment carried from line to line; texts in code page 1251.
    std::string ConvertLine(const std::string& line, bool& inBlockComment) const;

protected:
    // Puts the converted temporary file in the program file's place.
    virtual bool ReplaceTarget(const std::string& temporary, const std::string& target);

private:
    std::string path_;
    // Old type names (lower case) to new ones, in code page 1251.
    std::map<std::string, std::string> replacements_;
};

} // namespace studio
