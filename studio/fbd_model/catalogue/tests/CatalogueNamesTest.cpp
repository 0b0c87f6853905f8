/*
 * Checks the naming and ordering rules of the function catalogue: how a function name loses its
 * type suffix, how catalogue keys and member names are sorted, and how library type numbers become
 * contact types. The two orders differ on letter case: keys ignore it, members do not. Both place
 * Cyrillic letters by their code page bytes, so Ё comes before Е.
 */
#include "studio/fbd_model/catalogue/CFBDFuncAlgoblockInserter.h"

#include <gtest/gtest.h>
#include <set>

namespace studio {
namespace {

TEST(CatalogueNamesTest, StripTypeSuffixCutsAtTheFirstListedSuffixPastTheFirstCharacter) {
    const struct {
        const char* name;
        const char* base;
    } cases[] = {
        {"Add_r32", "Add"},
        {"Add_R32", "Add"},
        {"Add_Int16", "Add"},
        {"Сумма_Цел16", "Сумма"},
        {"Сумма_цел16", "Сумма"},
        {"СУММА_ВЕЩ64", "СУММА"},
        {"Знак_в64", "Знак"},
        {"Add", "Add"},
        {"", ""},
        // Anywhere in the name, not only at its end.
        {"Flag_BoolSet", "Flag"},
        {"x_bool_y", "x"},
        // At the first character a suffix does not count; a later one does.
        {"_Int8", "_Int8"},
        {"_Int8Shift", "_Int8Shift"},
        {"_r32_i16", "_r32"},
        // Of two suffixes the one listed first wins, not the leftmost.
        {"A_i16_Real32", "A_i16"},
        {"B_r64_Лог", "B_r64"},
    };
    // The cut drops the suffix and everything after it, and the base keeps its own letter case. In
    // "_r32_i16" the match at position 0 is passed over and the one at position 4 cuts, which
    // leaves "_r32".
    for (const auto& [name, base] : cases) {
        EXPECT_EQ(CFBDFuncAlgoblockInserter::StripTypeSuffix(name), base) << name;
    }
}

TEST(CatalogueNamesTest, KeysIgnoreCaseInTheCyrillicCodePageOrderThenCountArgumentsAndResults) {
    const std::vector<CatalogueKey> sorted{
        {"max", 1, 1},  {"MAX", 2, 0},  {"Max", 2, 1}, {"Zeta", 0, 0},
        {"Ёлка", 0, 0}, {"Елка", 0, 0}, {"жук", 0, 0}, {"Ящик", 0, 0},
    };
    const CatalogueKeyLess less;
    // Each neighbouring pair is tried both ways, since a strict order must hold in one direction
    // only. The three spellings of "max" tie by name, so 1 argument sorts before 2, and then 0
    // results before 1.
    for (std::size_t i = 0; i + 1 < sorted.size(); ++i) {
        EXPECT_TRUE(less(sorted[i], sorted[i + 1])) << sorted[i].Name << " " << sorted[i + 1].Name;
        EXPECT_FALSE(less(sorted[i + 1], sorted[i])) << sorted[i].Name << " " << sorted[i + 1].Name;
    }
    // Spellings that differ only in case are one key, and the first one inserted is the one that
    // stays.
    const std::set<CatalogueKey, CatalogueKeyLess> keys{{"Сумма", 2, 1}, {"СУММА", 2, 1}, {"сумма", 2, 1}};
    EXPECT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys.begin()->Name, "Сумма");
}

TEST(CatalogueNamesTest, MembersKeepLetterCaseInTheCodePageByteOrder) {
    const AnsiByteLess less;
    // In code page 1251 Ё is A8, ё is B8, Е is C5 and е is E5, hence this order. Bytes must
    // compare as unsigned: as signed values these would be negative and sort before the Latin
    // letters.
    const char* const sorted[] = {"ADD", "Add", "add", "Ёж", "ёж", "Еж", "еж"};
    for (std::size_t i = 0; i + 1 < std::size(sorted); ++i) {
        EXPECT_TRUE(less(sorted[i], sorted[i + 1])) << sorted[i] << " " << sorted[i + 1];
    }
    EXPECT_FALSE(less("Add", "Add"));
}

TEST(CatalogueNamesTest, LibraryTypesBecomeContactTypes) {
    const struct {
        std::uint16_t variantType;
        std::int32_t contactType;
    } cases[] = {
        {2, FbdInteger16}, {3, FbdInteger32}, {4, FbdReal32},  {5, FbdReal64},   {8, FbdString},   {11, FbdLogical},
        {16, FbdInteger8}, {0, FbdAnyType},   {6, FbdAnyType}, {12, FbdAnyType}, {17, FbdAnyType}, {0x2002, FbdAnyType},
    };
    // The number is matched as a whole: 0x2002 shares its low bits with 2 but still becomes
    // FbdAnyType, as do the other unlisted values.
    for (const auto& [variantType, contactType] : cases) {
        EXPECT_EQ(CFBDFuncAlgoblockInserter::VariantTypeToContactType(variantType), contactType) << variantType;
    }
}

} // namespace
} // namespace studio
