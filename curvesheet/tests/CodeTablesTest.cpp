/*
 * Checks the code table lookups in both directions from one table of cases. An unknown kind falls
 * back to the analog input, while an unknown value type gives an empty text.
 */
#include "curvesheet/CodeTables.h"

#include <gtest/gtest.h>

namespace curvesheet {
namespace {

// The four lookups share one signature, so a plain function pointer lets one loop run them.
struct LookupCase {
    std::string (*lookup)(const std::string&);
    const char* key;
    const char* expected;
};

TEST(CodeTablesTest, LookupsBothWaysWithTheirFallbacks) {
    const LookupCase cases[] = {
        {KindName, "ВА", "Входная аналоговая"},
        {KindName, "РВ", "РВ составная"},
        {KindName, "XX", "Входная аналоговая"},
        {KindName, "", "Входная аналоговая"},
        {KindName, "ва", "Входная аналоговая"},
        {KindCode, "Дискретная выходная", "ДВ"},
        {KindCode, "нет такого", "ВА"},
        {ValueTypeName, "VT_R8", "Вещ64"},
        {ValueTypeName, "VT_UI2", "Цел16(беззнак)"},
        {ValueTypeName, "VT_BSTR", ""},
        {ValueTypeName, "", ""},
        {ValueTypeCode, "Цел8 (беззнак)", "VT_UI1"},
        {ValueTypeCode, " ", ""},
        {ValueTypeCode, "вещ32", ""},
    };
    // The key is printed on failure, since the loop hides which row failed.
    for (const LookupCase& c : cases) {
        EXPECT_EQ(c.lookup(c.key), c.expected) << c.key;
    }
}

} // namespace
} // namespace curvesheet
