// The debugger's view of the attribute tables of VLTagMeta: one shared, counted instance per table, the types
// other than the six the debugger reads answered as 0, and kinds other than the five asked as kind 0.

#include "probe/VLAttributeInfo.h"

#include "platform/com/VarType.h"
#include "platform/com/tests/DefaultDataFolder.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using probe::VLControllerAttributeInfo;
using probe::VLServerAttributeInfo;

// The last two entries end up at the same raw kind: 0x700 stands for a kind outside the table's
// five and is expected to answer exactly like 0.
constexpr common::DbVarKind Kinds[] = {0x200, 0x300, 0x400, 0x500, 0x600, 0x700, 0};

// Compares the debugger's view with the raw table, fetched straight from the library export, so
// exportName has to name the table that Info wraps.
template <class Info> void ExpectTheTableFiltered(const char* exportName) {
    testing_peers::TemporaryHome home;
    com::testing::InstallAttributeDatabases(home.Path());
    Info& first = Info::Instance();
    Info& second = Info::Instance();
    EXPECT_EQ(&first, &second);

    const common::DllLoad library(VLTagMetaLibrary);
    const VLTagMeta* table = reinterpret_cast<GetVarAttrInfoFunction>(library.GetProc(exportName))();
    ASSERT_NE(table, nullptr);
    const std::set<std::int32_t> readable = {VT_I2, VT_I4, VT_R4, VT_BSTR, VT_BOOL, VT_UI1};
    int attributes = 0;
    // Gives back one of the two references before the comparison, so the loop reads through an
    // instance that must have survived a release.
    Info::Release(second);
    for (const common::DbVarKind kind : Kinds) {
        const std::int32_t asked = kind == 0x700 ? 0 : static_cast<std::int32_t>(kind);
        // Starting at -1 puts a number below the table into the comparison as well.
        for (std::int32_t number = -1; number < 256; ++number) {
            const std::int32_t type = table->GetType(asked, number);
            attributes += type != 0 ? 1 : 0;
            // Only the type is filtered: a raw type outside the readable set must come back as 0,
            // while offset, shift and id must equal the raw table's answers.
            EXPECT_EQ(first.GetType(kind, number), readable.contains(type) ? type : 0) << kind << " " << number;
            EXPECT_EQ(first.GetOffset(kind, number), table->GetOffset(asked, number));
            EXPECT_EQ(first.GetShift(kind, number), table->GetShift(asked, number));
            EXPECT_EQ(first.GetId(kind, number), table->GetId(asked, number));
        }
    }
    // Guards against an empty pass: with a raw table of nothing but zero types, the comparisons
    // above could all hold without testing the filter.
    EXPECT_GT(attributes, 0);
    Info::Release(first);
}

TEST(VLAttributeInfoTest, ControllerTableIsSharedAndFiltered) {
    ExpectTheTableFiltered<VLControllerAttributeInfo>(GetControllerDbVarAttrInfoName);
}

TEST(VLAttributeInfoTest, ServerTableIsSharedAndFiltered) {
    ExpectTheTableFiltered<VLServerAttributeInfo>(GetServerDbVarAttrInfoName);
}

} // namespace
