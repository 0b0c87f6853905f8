#pragma once
// What a diagram offers the variable and constant pickers and the project's function catalogue: the unit's
// interface, its local variables, parameters and constants, and the checks that decide which of them are offered.

#include "studio/project/ProjectUnitInterfaces.h"

#include <cstdint>
#include <string>
#include <vector>

namespace studio {

class CKeyWordsStore;

struct VariableDeclaration {
    std::string name;
    std::string typeName = "INT";
    std::string value;
    // 0 for a plain variable, the element count of an array.
    int32_t size = 0;
    int32_t flag = 0;

    bool operator==(const VariableDeclaration&) const = default;
};

struct ParameterDeclaration {
    std::string name;
    // "Вход" or "Выход".
    std::string direction;
    std::string typeName = "INT";
    std::string value;

    bool operator==(const ParameterDeclaration&) const = default;
};

// A constant of the dictionary, or a data array usable as a constant where an element is edited (flag 1).
struct DictionaryRow {
    std::string name;
    std::string typeName = "INT";
    std::string value;
    int32_t dataArray = 0;

    bool operator==(const DictionaryRow&) const = default;
};

// The declarations of the scheme last collected, shared by the pickers and the type-change check.
struct SchemeDeclarationLists {
    std::vector<VariableDeclaration> variables;
    // The input parameters, then the output parameters.
    std::vector<ParameterDeclaration> parameters;
    // The constants, then the data arrays.
    std::vector<DictionaryRow> constants;
};

SchemeDeclarationLists& GetSchemeDeclarationLists();

// 0 for an empty text; the first ',' read as '.'; the number the text begins with, whatever the locale.
double ParseReal(std::string text);

bool IsValidVariableDeclaration(const CKeyWordsStore& keywords, const VariableDeclaration& declaration);
bool IsValidConstantDeclaration(const CKeyWordsStore& keywords, const DictionaryRow& row);
bool IsValidParameterDeclaration(const CKeyWordsStore& keywords, const ParameterDeclaration& declaration);

} // namespace studio
