#pragma once
// The checks a declaration of a project variable or constant must pass before the diagram editor offers it,
// and the normalisation of the numbers it shows.

#include <string>

namespace studio {

class CKeyWordsStore;

class DeclarationCheck {
public:
    explicit DeclarationCheck(const CKeyWordsStore& keywords) : keywords_(keywords) {}

    bool CheckVariableDeclaration(const std::string& name, const std::string& type, const std::string& value,
                                  const std::string& dimension) const;
    bool CheckConstantDeclaration(const std::string& name, const std::string& type, const std::string& value) const;

    // For the type names "Цел" and "Вещ": leading zeros dropped, a bare "." completed with "0" on either side.
    static std::string NormaliseValue(const std::string& type, std::string value);

private:
    bool CheckName(const std::string& name) const;
    bool CheckValue(int typeCode, const std::string& value) const;

    const CKeyWordsStore& keywords_;
};

} // namespace studio
