/*
 * Fills lookup tables for the type names of the textual language and answers queries from them.
 * Rebuild chooses between two vocabularies by the platform's version number, and the chosen fill
 * routine replaces all the lookup tables, so nothing of the former platform survives a switch.
 * Type codes link the tables: the code found for a name or short form is the key for its short
 * name. A miss is an ordinary result, 0 or an empty string, and that is also what a store gives
 * before its first successful Rebuild.
 */
#include "studio/shell/CKeyWordsStore.h"

#include "studio/shell/LanguageWords.h"
#include "studio/shell/PlatformVersionTable.h"

#include <initializer_list>
#include <utility>

namespace studio {

namespace {

// Versions up to this number know only the base vocabulary; 7.1.1 converts to exactly this value.
constexpr float LastBaseVersion = 7.11f;

// Insertion keeps the first row of a key, as the rows are listed.
template <class Map, class Row> void Fill(Map& map, std::initializer_list<Row> rows) {
    // Needed because emplace leaves an existing key alone: without it, codes of the former
    // vocabulary would win over the new rows.
    map.clear();
    for (const auto& [key, value] : rows) {
        map.emplace(key, value);
    }
}

// Stores both directions in one map: the pair Лог and BOOL makes Лог find BOOL and BOOL find Лог.
// The caller therefore need not say which language a name is in.
void FillTranslations(std::map<std::string, std::string, win::AnsiLessNoCase>& map,
                      std::initializer_list<std::pair<const char*, const char*>> pairs) {
    map.clear();
    for (const auto& [russian, latin] : pairs) {
        map.emplace(russian, latin);
        map.emplace(latin, russian);
    }
}

void FillReserved(std::set<std::string, win::AnsiLessNoCase>& set, std::size_t typeWordCount) {
    // The prefixes of system-variable names; "тч" (hours timers) is a prefix like the others, and "тц" stays
    // reserved for the names users already avoid.
    static constexpr const char* Prefixes[] = {"ва", "ав", "вд", "дв", "пв", "рв", "пц", "пл", "тс", "тм", "тц", "тч"};
    set.clear();
    for (const std::string_view word : LanguageStatementWords)
        set.emplace(word);
    // Takes the first typeWordCount words, so the base types must stay at the front of
    // LanguageTypeWords, and the count must not exceed its size.
    for (std::size_t type = 0; type < typeWordCount; ++type)
        set.emplace(LanguageTypeWords[type]);
    // Prefixes are stored as whole words. IsKeyWord matches complete names, so it reports "ва" but
    // not a longer name that begins with it.
    set.insert(std::begin(Prefixes), std::end(Prefixes));
}

using NameRow = std::pair<const char*, int>;
using CodeRow = std::pair<int, const char*>;

// The short forms of the type names in the base vocabulary; the extended one keeps them and adds its own sizes.
constexpr NameRow BaseShortForms[] = {{"Л", 3},     {"Ц", 2},     {"В", 1},   {"С", 4},   {"Стр", 4},
                                      {"цел16", 2}, {"вещ32", 1}, {"цел", 2}, {"вещ", 1}, {"лог", 3}};

} // namespace

void CKeyWordsStore::Rebuild(std::uint32_t versionId) {
    int major = 0, minor = 0, sub = 0;
    float number = 0.0f;
    if (!GetPlatformVersionTable().Lookup(versionId, major, minor, sub, number)) {
        return;
    }
    // The bound belongs to the base vocabulary: 7.11 fills the base tables, 7.2 the extended ones.
    if (number <= LastBaseVersion) {
        FillBase();
    } else {
        FillExtended();
    }
}

// Вещ and Вещ32 share code 1, Цел and Цел16 share code 2. A code therefore does not tell which
// spelling was used, and code 1 gives the short name "В32" for both.
void CKeyWordsStore::FillBase() {
    extended_ = false;
    Fill<NameMap, NameRow>(typeNames_,
                           {{"Вещ", 1}, {"Цел", 2}, {"Лог", 3}, {"Стр", 4}, {"Вещ32", 1}, {"Цел16", 2}, {"*", 5}});
    // Strings are left out: Стр has code 4 as a type name but is no result type of an expression
    // element.
    Fill<NameMap, NameRow>(expressionTypes_,
                           {{"Вещ", 1}, {"Цел", 2}, {"Лог", 3}, {"Вещ32", 1}, {"Цел16", 2}, {"*", 5}});
    shortForms_ = NameMap(std::begin(BaseShortForms), std::end(BaseShortForms));
    Fill<std::map<int, std::string>, CodeRow>(shortNames_, {{1, "В32"}, {2, "Ц16"}, {3, "Л"}, {4, "Стр"}, {5, "*"}});
    FillReserved(reservedWords_, BaseTypeWordCount);
    FillTranslations(
        translations_,
        {{"Вещ", "REAL"}, {"Цел", "INT"}, {"Лог", "BOOL"}, {"Стр", "STRING"}, {"Вещ32", "REAL32"}, {"Цел16", "INT16"}});
    // The numbers are VARIANT type tags, not the type codes used above: Лог has code 3 but tag 11.
    // The "*" entry has no row, so GetVariantType gives 0 for it.
    Fill<NameMap, NameRow>(variantTypes_,
                           {{"Цел", 2}, {"Цел16", 2}, {"Вещ", 4}, {"Вещ32", 4}, {"Лог", 11}, {"Стр", 8}});
}

// Plain Вещ and Цел are no longer type names here, so GetTypeCode gives 0 for them, while the
// short forms "вещ" and "цел" still give 1 and 2. Codes 6 to 8 are added; the older codes keep
// their meaning.
void CKeyWordsStore::FillExtended() {
    extended_ = true;
    Fill<NameMap, NameRow>(
        typeNames_,
        {{"Лог", 3}, {"Стр", 4}, {"Вещ32", 1}, {"Вещ64", 6}, {"Цел8", 7}, {"Цел16", 2}, {"Цел32", 8}, {"*", 5}});
    Fill<NameMap, NameRow>(expressionTypes_,
                           {{"Лог", 3}, {"Вещ32", 1}, {"Вещ64", 6}, {"Цел8", 7}, {"Цел16", 2}, {"Цел32", 8}, {"*", 5}});
    shortForms_ = NameMap(std::begin(BaseShortForms), std::end(BaseShortForms));
    shortForms_.insert({{"цел8", 7}, {"цел32", 8}, {"вещ64", 6}});
    Fill<std::map<int, std::string>, CodeRow>(
        shortNames_, {{1, "В32"}, {2, "Ц16"}, {3, "Л"}, {4, "Стр"}, {5, "*"}, {6, "В64"}, {7, "Ц8"}, {8, "Ц32"}});
    FillReserved(reservedWords_, LanguageTypeWords.size());
    FillTranslations(translations_, {{"Лог", "BOOL"},
                                     {"Стр", "STRING"},
                                     {"Вещ32", "REAL32"},
                                     {"Вещ64", "REAL64"},
                                     {"Цел8", "INT8"},
                                     {"Цел16", "INT16"},
                                     {"Цел32", "INT32"}});
    Fill<NameMap, NameRow>(variantTypes_, {{"Цел", 2},
                                           {"Цел8", 16},
                                           {"Цел16", 2},
                                           {"Цел32", 3},
                                           {"Вещ", 4},
                                           {"Вещ32", 4},
                                           {"Вещ64", 5},
                                           {"Лог", 11},
                                           {"Стр", 8}});
}

// No table uses 0 as a code, so 0 safely means an unknown name.
int CKeyWordsStore::GetTypeCode(std::string name) const {
    const auto found = typeNames_.find(name);
    return found == typeNames_.end() ? 0 : found->second;
}

int CKeyWordsStore::GetTypeCodeByShortName(std::string shortForm) const {
    const auto found = shortForms_.find(shortForm);
    return found == shortForms_.end() ? 0 : found->second;
}

std::string CKeyWordsStore::GetTypeShortName(int typeCode) const {
    const auto found = shortNames_.find(typeCode);
    return found == shortNames_.end() ? std::string() : found->second;
}

int CKeyWordsStore::IsKeyWord(std::string name) const {
    return reservedWords_.contains(name) ? 1 : 0;
}

// The returned reference is to a member that the next call refills; copy the list if it has to
// last longer. The "*" entry is listed like the other names.
const std::vector<std::string>& CKeyWordsStore::GetTypeNamesExcept(std::string name) {
    result_.clear();
    for (const auto& [typeName, code] : typeNames_) {
        if (win::lstrcmpiA(typeName, name) != 0) {
            result_.push_back(typeName);
        }
    }
    result_.push_back(" ");
    return result_;
}

// After an extended rebuild "int" becomes "INT16" and yields "Цел16"; after a base one it yields
// "Цел". The name is taken by value so that it can be rewritten before the search.
std::string CKeyWordsStore::TranslateTypeName(std::string name) const {
    // Later platforms have no plain REAL and INT; a name written for an older one means the 32- and 16-bit type.
    if (extended_) {
        if (win::lstrcmpiA(name, "REAL") == 0) {
            name = "REAL32";
        } else if (win::lstrcmpiA(name, "INT") == 0) {
            name = "INT16";
        }
    }
    const auto found = translations_.find(name);
    return found == translations_.end() ? std::string() : found->second;
}

// Gives 0 for a name without a row, which is VARIANT's tag for an empty value.
int CKeyWordsStore::GetVariantType(std::string name) const {
    const auto found = variantTypes_.find(name);
    return found == variantTypes_.end() ? 0 : found->second;
}

} // namespace studio
