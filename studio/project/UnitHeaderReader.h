#pragma once
// The headers of the units declared in a text program: where the project model learns which programs,
// procedures, functions and algoblocks a text file holds, with the line of each header.

#include <cstdint>
#include <string>
#include <vector>

namespace studio {

class CKeyWordsStore;

// A variable of a function's or algoblock's interface, with the type code of its declared type name.
struct UnitVariable {
    std::string name;
    std::int32_t type = 0;

    bool operator==(const UnitVariable&) const = default;
};

struct UnitHeader {
    std::string name;
    std::int32_t line = 0;
    // Functions and algoblocks only.
    std::vector<UnitVariable> inputs;
    std::vector<UnitVariable> outputs;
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
// "(*" ... "*)" comments across lines. Lines count from 1. A function or algoblock name may be followed by a
// block "Входные_Переменные" "Начало" ... "Конец" and then blocks "Выходные_Переменные" "Начало" ... "Конец",
// one declaration a line: a type name the keyword store knows, then the variable's name. Anything else ends the
// blocks; a line that is no declaration abandons its block with the declarations read so far. Without a keyword
// store no type is known, so no variable is read.
class TextUnitHeaderReader : public UnitHeaderReader {
public:
    explicit TextUnitHeaderReader(const CKeyWordsStore* keywords = nullptr) : keywords_(keywords) {}

    UnitHeaders ParseFile(const std::string& path) const override;
    UnitHeaders ParseText(const std::string& text) const override;

private:
    const CKeyWordsStore* keywords_;
};

} // namespace studio
