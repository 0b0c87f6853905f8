#include "studio/fbd_editor/FbdDeclarations.h"

#include "studio/project/DeclarationCheck.h"
#include "studio/shell/CKeyWordsStore.h"

#include <cfenv>
#include <clocale>
#include <cstdlib>
#include <locale.h>

namespace studio {

namespace {

constexpr int Real32 = 1;

// A value of the 32-bit real type must become one without overflow or underflow.
bool FitsItsType(const CKeyWordsStore& keywords, const std::string& typeName, const std::string& value) {
    if (keywords.GetTypeCode(typeName) != Real32)
        return true;
    const double number = ParseReal(value);
    std::feclearexcept(FE_ALL_EXCEPT);
    volatile float converted = static_cast<float>(number);
    static_cast<void>(converted);
    return std::fetestexcept(FE_OVERFLOW | FE_UNDERFLOW) == 0;
}

} // namespace

SchemeDeclarationLists& GetSchemeDeclarationLists() {
    static SchemeDeclarationLists lists;
    return lists;
}

double ParseReal(std::string text) {
    if (const std::size_t comma = text.find(','); comma != std::string::npos)
        text[comma] = '.';
    // The program's locale may write numbers with a comma; the text is read with a point whatever it is.
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", nullptr);
    return strtod_l(text.c_str(), nullptr, classic);
}

bool IsValidVariableDeclaration(const CKeyWordsStore& keywords, const VariableDeclaration& declaration) {
    if (!DeclarationCheck(keywords).CheckVariableDeclaration(declaration.name, declaration.typeName, declaration.value,
                                                             std::to_string(declaration.size)))
        return false;
    // The values of an array are not examined.
    return declaration.size > 0 || FitsItsType(keywords, declaration.typeName, declaration.value);
}

bool IsValidConstantDeclaration(const CKeyWordsStore& keywords, const DictionaryRow& row) {
    return DeclarationCheck(keywords).CheckConstantDeclaration(row.name, row.typeName, row.value) &&
           FitsItsType(keywords, row.typeName, row.value);
}

bool IsValidParameterDeclaration(const CKeyWordsStore& keywords, const ParameterDeclaration& declaration) {
    return DeclarationCheck(keywords).CheckVariableDeclaration(declaration.name, declaration.typeName,
                                                               declaration.value, "0") &&
           FitsItsType(keywords, declaration.typeName, declaration.value);
}

} // namespace studio
