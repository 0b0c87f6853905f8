#pragma once
// The vocabulary of the textual language as the editors, dialogs and checks need it: type names and their
// codes, short forms and short names, the reserved words, the Russian/Latin translation of type names, the
// result types of an expression element and the VARIANT type a value of each type is edited with. Platforms
// up to version 7.11 know fewer types than later ones, so the tables are rebuilt for the project's platform.
// Every name-keyed table orders and finds its keys ignoring case, Cyrillic included.

#include "platform/win/AnsiCompare.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace studio {

class CKeyWordsStore {
public:
    using NameMap = std::map<std::string, int, win::AnsiLessNoCase>;

    virtual ~CKeyWordsStore() = default;

    // Refills every table for the platform version id; a version the platform version table lacks leaves the
    // tables as they are.
    void Rebuild(std::uint32_t versionId);

    int GetTypeCode(std::string name) const;
    int GetTypeCodeByShortName(std::string shortForm) const;
    std::string GetTypeShortName(int typeCode) const;
    int IsKeyWord(std::string name) const;
    const NameMap& GetExpressionTypeMap() const { return expressionTypes_; }
    // Every type name but the given one (ignoring case) in table order, then a single blank.
    const std::vector<std::string>& GetTypeNamesExcept(std::string name);
    std::string TranslateTypeName(std::string name) const;
    int GetVariantType(std::string name) const;

private:
    void FillBase();
    void FillExtended();

    NameMap typeNames_;
    NameMap shortForms_;
    std::map<int, std::string> shortNames_;
    NameMap expressionTypes_;
    std::map<std::string, std::string, win::AnsiLessNoCase> translations_;
    std::set<std::string, win::AnsiLessNoCase> reservedWords_;
    std::vector<std::string> result_;
    NameMap variantTypes_;
    bool extended_ = false;
};

} // namespace studio
