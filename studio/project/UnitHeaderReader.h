#pragma once
// The headers of the units declared in a text program: where the project model learns which programs,
// procedures, functions and algoblocks a text file holds, with the line of each header.

#include <cstdint>
#include <string>
#include <vector>

struct UnitHeader {
    std::string name;
    std::int32_t line = 0;
};

struct UnitHeaders {
    std::vector<UnitHeader> programs;
    std::vector<UnitHeader> procedures;
    std::vector<UnitHeader> functions;
    std::vector<UnitHeader> algoblocks;
};

class UnitHeaderReader {
public:
    virtual ~UnitHeaderReader() = default;
    // Nothing for a file that cannot be read.
    virtual UnitHeaders ParseFile(const std::string& path) const = 0;
    // The text in UTF-8, as an open editor holds it.
    virtual UnitHeaders ParseText(const std::string& text) const = 0;
};

// The unit headers the way the text editor finds them: a header keyword ("Программа", "Процедура",
// "Функция", "Алгоблок", any case) as the first word of a line, then the name; ':' comments to the line end,
// "(*" ... "*)" comments across lines. Lines count from 1.
class TextUnitHeaderReader : public UnitHeaderReader {
public:
    UnitHeaders ParseFile(const std::string& path) const override;
    UnitHeaders ParseText(const std::string& text) const override;
};
