/*
 * Registers categories and class memberships through the com:: functions, then reads them back in
 * three ways: with the plain enumeration function, by opening the category's registry key, and
 * through the ICatInformation object that CoCreateInstance gives. The tests share no state but the
 * registry below the fixture's temporary home, so what one registers is not there for the next.
 * Manager() supplies the COM route, and Numbered() makes enough class ids to enumerate in
 * portions.
 */
#include "platform/com/ComponentCategories.h"

#include "platform/com/Activation.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/ComponentCategoriesManager.h"
#include "platform/win/Registry.h"
#include "testing/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

constexpr CATID Analyzers = com::MakeGuid("{BBA8849D-EA3F-4DC8-8D80-A4C6885FE60D}");
constexpr CATID Others = com::MakeGuid("{44444444-0000-0000-0000-000000000000}");
constexpr CLSID First = com::MakeGuid("{44444444-0000-0000-0000-000000000001}");
constexpr CLSID Second = com::MakeGuid("{44444444-0000-0000-0000-000000000002}");
constexpr CLSID Third = com::MakeGuid("{44444444-0000-0000-0000-000000000003}");

class ComponentCategoriesTest : public ::testing::Test {
protected:
    // As a fixture member it is built anew before each test and destroyed after it.
    // EmptyRegistryHasNoClasses depends on this, since it expects to find nothing of what the
    // other tests registered.
    testing_peers::TemporaryHome home;
};

TEST_F(ComponentCategoriesTest, EnumeratesTheClassesOfEachCategory) {
    ASSERT_EQ(com::RegisterCategory(Analyzers, "Velmor Function Call Analyzers"), S_OK);
    ASSERT_EQ(com::RegisterCategory(Others, "Others"), S_OK);
    ASSERT_EQ(com::RegisterClassImplCategory(First, Analyzers), S_OK);
    ASSERT_EQ(com::RegisterClassImplCategory(Second, Others), S_OK);
    ASSERT_EQ(com::RegisterClassImplCategory(Third, Analyzers), S_OK);

    std::vector<CLSID> classes;
    ASSERT_EQ(com::EnumClassesOfCategories(Analyzers, classes), S_OK);
    // Second was registered between these two but in the other category, so it must not appear.
    // The comparison of vectors also fixes the order.
    EXPECT_EQ(classes, (std::vector<CLSID>{First, Third}));
    // The vector still holds First and Third here, so the next expectation holds only if the call
    // replaces the contents rather than appending to them.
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
    // Third still implements the category, so the call reports S_FALSE and the category stays.
    // After Third is unregistered below, the same call gives S_OK and the key is gone.
    EXPECT_EQ(com::UnregisterCategoryIfUnused(Analyzers), S_FALSE);

    com::UnregisterClassImplCategory(Third, Analyzers);
    EXPECT_EQ(com::UnregisterCategoryIfUnused(Analyzers), S_OK);
    EXPECT_FALSE(win::RegistryKey::Open(win::RegistryHive::LocalMachine,
                                        "SOFTWARE\\Classes\\Component Categories\\" + com::GuidToString(Analyzers)));
}

TEST_F(ComponentCategoriesTest, EmptyRegistryHasNoClasses) {
    // Starts with one element so that the test can tell a cleared list from one the call never
    // touched. An empty registry is a success with no classes, not an error.
    std::vector<CLSID> classes{First};
    ASSERT_EQ(com::EnumClassesOfCategories(Analyzers, classes), S_OK);
    EXPECT_TRUE(classes.empty());
}

// The runtime's manager, created as a host creates it: no registration of its own is needed.
com::ComPtr<ICatInformation> Manager() {
    // The object is first asked for as IUnknown, then run, and only then queried for the interface
    // wanted. The checks are EXPECT and not ASSERT because a fatal assertion needs a function
    // returning void.
    com::ComPtr<IUnknown> object;
    EXPECT_EQ(CoCreateInstance(CLSID_StdComponentCategoriesMgr, nullptr, CLSCTX_ALL, IID_IUnknown, object.VoidOut()),
              S_OK);
    EXPECT_EQ(OleRun(object.Get()), S_OK);
    com::ComPtr<ICatInformation> information;
    EXPECT_EQ(object.As(information), S_OK);
    return information;
}

// Replaces only the last byte of First, so Numbered(1), Numbered(2) and Numbered(3) equal First,
// Second and Third. Numbers must stay within 1 to 255 to be distinct and non-zero, as the cast
// keeps the low eight bits.
CLSID Numbered(uint32_t number) {
    CLSID clsid = First;
    clsid.Data4[7] = static_cast<uint8_t>(number);
    return clsid;
}

TEST_F(ComponentCategoriesTest, ManagerEnumeratesInPortionsAsAsked) {
    std::vector<CLSID> registered;
    for (uint32_t number = 1; number <= 25; ++number) {
        registered.push_back(Numbered(number));
        ASSERT_EQ(com::RegisterClassImplCategory(registered.back(), Analyzers), S_OK);
    }
    // Second is also Numbered(2) and so already belongs to Analyzers. Its membership of a further
    // category must not change the list expected below.
    com::RegisterClassImplCategory(Second, Others);

    com::ComPtr<IEnumCLSID> classes;
    // A count of -1 with a null array asks for no filtering by required categories. The pointer
    // Manager() returns is a temporary released at the end of this statement, so the enumerator
    // has to work without it.
    ASSERT_EQ(Manager()->EnumClassesOfCategories(1, &Analyzers, static_cast<ULONG>(-1), nullptr, &classes), S_OK);
    std::vector<CLSID> portion(20);
    ULONG fetched = 0;
    ASSERT_EQ(classes->Next(20, portion.data(), &fetched), S_OK);
    EXPECT_EQ(fetched, 20u);
    EXPECT_EQ(portion, std::vector<CLSID>(registered.begin(), registered.begin() + 20));

    // The rest, short of what was asked; a clone goes on from the same place.
    com::ComPtr<IEnumCLSID> clone;
    ASSERT_EQ(classes->Clone(&clone), S_OK);
    // Twenty of the 25 are already taken, so five are left for a request of twenty: S_FALSE with a
    // count of 5. Only those first five entries of the portion are compared.
    EXPECT_EQ(classes->Next(20, portion.data(), &fetched), S_FALSE);
    EXPECT_EQ(fetched, 5u);
    EXPECT_EQ(std::vector<CLSID>(portion.begin(), portion.begin() + 5),
              std::vector<CLSID>(registered.begin() + 20, registered.end()));
    // The count pointer may be null because a single element is asked for; the result code alone
    // tells whether it came.
    EXPECT_EQ(classes->Next(1, portion.data(), nullptr), S_FALSE);
    // The clone was made at position 20, before the original read on. Skipping four brings it to
    // 24, and the next element is the last one, registered[24].
    EXPECT_EQ(clone->Skip(4), S_OK);
    ASSERT_EQ(clone->Next(1, portion.data(), nullptr), S_OK);
    EXPECT_EQ(portion[0], registered[24]);
    ASSERT_EQ(classes->Reset(), S_OK);
    ASSERT_EQ(classes->Next(1, portion.data(), nullptr), S_OK);
    EXPECT_EQ(portion[0], registered[0]);
}

TEST_F(ComponentCategoriesTest, ManagerListsAClassOfSeveralCategoriesOnce) {
    com::RegisterClassImplCategory(First, Analyzers);
    com::RegisterClassImplCategory(First, Others);
    com::RegisterClassImplCategory(Second, Others);
    const CATID both[] = {Analyzers, Others};

    com::ComPtr<IEnumCLSID> classes;
    ASSERT_EQ(Manager()->EnumClassesOfCategories(2, both, static_cast<ULONG>(-1), nullptr, &classes), S_OK);
    std::vector<CLSID> found(3);
    ULONG fetched = 0;
    // One more is asked for than the two distinct classes, so S_FALSE proves that First is not
    // delivered a second time for its second category.
    EXPECT_EQ(classes->Next(3, found.data(), &fetched), S_FALSE);
    found.resize(fetched);
    EXPECT_EQ(found, (std::vector<CLSID>{First, Second}));
}

TEST_F(ComponentCategoriesTest, ManagerFailsOnAnUnreadableRegistry) {
    std::filesystem::create_directories(home.Path() / "registry");
    // The folder has to exist first, since a file stream does not create it. The stream is a
    // temporary, closed at the end of the statement, so the text is on disk before the manager
    // reads it.
    std::ofstream(home.Path() / "registry/HKEY_LOCAL_MACHINE.reg") << "not a hive";

    com::ComPtr<IEnumCLSID> classes;
    EXPECT_EQ(Manager()->EnumClassesOfCategories(1, &Analyzers, static_cast<ULONG>(-1), nullptr, &classes),
              REGDB_E_READREGDB);
    EXPECT_FALSE(classes);
}

} // namespace
