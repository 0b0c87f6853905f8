#include "platform/com/ComponentCategories.h"

#include "platform/com/ClassRegistry.h"
#include "platform/com/tests/TemporaryHome.h"
#include "platform/win/Registry.h"

#include <gtest/gtest.h>

namespace {

constexpr CATID Analyzers = com::MakeGuid("{BBA8849D-EA3F-4DC8-8D80-A4C6885FE60D}");
constexpr CATID Others = com::MakeGuid("{44444444-0000-0000-0000-000000000000}");
constexpr CLSID First = com::MakeGuid("{44444444-0000-0000-0000-000000000001}");
constexpr CLSID Second = com::MakeGuid("{44444444-0000-0000-0000-000000000002}");
constexpr CLSID Third = com::MakeGuid("{44444444-0000-0000-0000-000000000003}");

class ComponentCategoriesTest : public ::testing::Test {
protected:
    com::testing::TemporaryHome home;
};

TEST_F(ComponentCategoriesTest, EnumeratesTheClassesOfEachCategory) {
    ASSERT_EQ(com::RegisterCategory(Analyzers, "Velmor Function Call Analyzers"), S_OK);
    ASSERT_EQ(com::RegisterCategory(Others, "Others"), S_OK);
    ASSERT_EQ(com::RegisterClassImplCategory(First, Analyzers), S_OK);
    ASSERT_EQ(com::RegisterClassImplCategory(Second, Others), S_OK);
    ASSERT_EQ(com::RegisterClassImplCategory(Third, Analyzers), S_OK);

    std::vector<CLSID> classes;
    ASSERT_EQ(com::EnumClassesOfCategories(Analyzers, classes), S_OK);
    EXPECT_EQ(classes, (std::vector<CLSID>{First, Third}));
    ASSERT_EQ(com::EnumClassesOfCategories(Others, classes), S_OK);
    EXPECT_EQ(classes, (std::vector<CLSID>{Second}));

    const auto category =
        win::RegistryKey::Open(win::RegistryHive::LocalMachine,
                               "SOFTWARE\\Classes\\Component Categories\\{BBA8849D-EA3F-4DC8-8D80-A4C6885FE60D}");
    ASSERT_TRUE(category);
    EXPECT_EQ(category->QueryString("409"), "Velmor Function Call Analyzers");
}

TEST_F(ComponentCategoriesTest, UnregisteringAClassLeavesTheOthers) {
    com::RegisterCategory(Analyzers, "Velmor Function Call Analyzers");
    com::RegisterClassImplCategory(First, Analyzers);
    com::RegisterClassImplCategory(Third, Analyzers);

    ASSERT_EQ(com::UnregisterClassImplCategory(First, Analyzers), S_OK);
    std::vector<CLSID> classes;
    com::EnumClassesOfCategories(Analyzers, classes);
    EXPECT_EQ(classes, (std::vector<CLSID>{Third}));
    EXPECT_EQ(com::UnregisterCategoryIfUnused(Analyzers), S_FALSE);

    com::UnregisterClassImplCategory(Third, Analyzers);
    EXPECT_EQ(com::UnregisterCategoryIfUnused(Analyzers), S_OK);
    EXPECT_FALSE(win::RegistryKey::Open(win::RegistryHive::LocalMachine,
                                        "SOFTWARE\\Classes\\Component Categories\\" + com::GuidToString(Analyzers)));
}

TEST_F(ComponentCategoriesTest, EmptyRegistryHasNoClasses) {
    std::vector<CLSID> classes{First};
    ASSERT_EQ(com::EnumClassesOfCategories(Analyzers, classes), S_OK);
    EXPECT_TRUE(classes.empty());
}

} // namespace
