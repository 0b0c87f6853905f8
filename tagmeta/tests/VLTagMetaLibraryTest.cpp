/*
 * Tests the built library from outside: it is loaded by name, its two functions are fetched by
 * name, and the tables are used through the interface alone. SetUp points VELMOR_HOME at a
 * temporary folder and creates the data folder below it, which has to happen before an export is
 * called, as that is where the databases are looked for. The tables live inside the loaded
 * library, so the scope of a test's DllLoad object decides how long a table and the pointers to it
 * last.
 */
#include "common/DllLoad.h"
#include "interfaces/VarAttrInfo.h"
#include "platform/com/VarType.h"
#include "platform/dao/tests/DaoFixture.h"
#include "tagmeta/tests/AttrInfoFixtures.h"

#include <gtest/gtest.h>

namespace tagmeta {

namespace {

// The library as its clients use it: loaded by name, the exports taken by name, with a data folder of its own
// below a private VELMOR_HOME.
class VLTagMetaLibraryTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("VELMOR_HOME", home.Path().c_str(), 1);
        // The tests write their databases straight into this folder, so it has to exist first.
        std::filesystem::create_directories(DataFile(""));
    }
    // The environment belongs to the whole process, so the change would otherwise reach tests that
    // run later.
    void TearDown() override { setenv("VELMOR_HOME", savedHome.c_str(), 1); }

    std::string DataFile(const std::string& name) const { return home.File("SPC TAMO/Tamoplex/" + name); }
    void MakeDataFile(const std::string& name, const std::string& sql) const {
        dao::SqlScript::CreateDatabase(DataFile(name), sql);
    }
    void MakeAllDataFiles() const {
        MakeDataFile("atrs.mdb", ControllerAttributesSql);
        MakeDataFile("Gbd_sys.mde", ServerLinksSql);
        MakeDataFile("Gbd_krnl.mde", ServerPropertiesSql);
    }

    // The cast is unchecked: the name must be that of an export with the signature of
    // GetVarAttrInfoFunction. The library keeps ownership of the returned table, so callers must
    // neither delete it nor use it after the library is unloaded.
    static VLTagMeta* Call(const common::DllLoad& library, const char* name) {
        return reinterpret_cast<GetVarAttrInfoFunction>(library.GetProc(name))();
    }

    testing_peers::TemporaryFolder home;
    // Initialised while the fixture is constructed, before SetUp overwrites the variable. getenv
    // gives null for an unset variable, and a std::string must not be built from null.
    const std::string savedHome = std::getenv("VELMOR_HOME") ? std::getenv("VELMOR_HOME") : "";
};

TEST_F(VLTagMetaLibraryTest, BothExportsBuildTheirTableOnceFromTheDataFolder) {
    MakeAllDataFiles();
    const common::DllLoad library(VLTagMetaLibrary);
    VLTagMeta* controller = Call(library, GetControllerDbVarAttrInfoName);
    VLTagMeta* server = Call(library, GetServerDbVarAttrInfoName);
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(controller->GetType(0x200, 7), VT_BSTR);
    EXPECT_EQ(controller->GetOffset(0x200, 7), 13);
    // The two tables size text differently: the controller table gives 8 for any text attribute,
    // the server table the field's length from the register, here 24.
    EXPECT_EQ(controller->GetSize(0x200, 7), 8);
    EXPECT_STREQ(controller->GetName(0x400, 150), "Инверсия");
    EXPECT_EQ(server->GetId(0x200, 8), 108);
    EXPECT_EQ(server->GetSize(0x200, 8), 24);
    EXPECT_STREQ(server->GetName(0x300, 1), "Состояние");
    EXPECT_STREQ(server->GetName(0x300, 2), "");

    // Built once: the files are read no more while the library stays loaded.
    std::filesystem::remove(DataFile("atrs.mdb"));
    // With its file gone a second build would fail and answer null, so the same pointer can only
    // be the table kept from the first call.
    EXPECT_EQ(Call(library, GetControllerDbVarAttrInfoName), controller);
    EXPECT_EQ(Call(library, GetServerDbVarAttrInfoName), server);
}

TEST_F(VLTagMetaLibraryTest, AMissingRegisterFailsOnlyTheServerTableUntilItIsThere) {
    MakeDataFile("atrs.mdb", ControllerAttributesSql);
    MakeDataFile("Gbd_sys.mde", ServerLinksSql);
    const common::DllLoad library(VLTagMetaLibrary);
    // Both server calls must give null: the failed table is not kept, and the controller call
    // between them shows that the two tables are built independently.
    EXPECT_EQ(Call(library, GetServerDbVarAttrInfoName), nullptr);
    EXPECT_NE(Call(library, GetControllerDbVarAttrInfoName), nullptr);
    EXPECT_EQ(Call(library, GetServerDbVarAttrInfoName), nullptr);

    // The library stays loaded while the file is added, so the success below comes from a new
    // attempt and not from a fresh start.
    MakeDataFile("Gbd_krnl.mde", ServerPropertiesSql);
    VLTagMeta* server = Call(library, GetServerDbVarAttrInfoName);
    ASSERT_NE(server, nullptr) << "a failed build is tried again";
    EXPECT_EQ(server->GetType(0x600, 12), VT_BSTR);
}

TEST_F(VLTagMetaLibraryTest, WithoutDataFilesBothExportsAnswerNull) {
    // The data folder exists but holds no database, so it is the opening of the files that fails
    // here.
    const common::DllLoad library(VLTagMetaLibrary);
    EXPECT_EQ(Call(library, GetControllerDbVarAttrInfoName), nullptr);
    EXPECT_EQ(Call(library, GetServerDbVarAttrInfoName), nullptr);
}

TEST_F(VLTagMetaLibraryTest, UnloadingDropsTheTablesAndAReloadReadsTheFilesAgain) {
    MakeAllDataFiles();
    {
        // The inner scope unloads the library and with it the table holding offset 38; the pointer
        // is used only within the same statement.
        const common::DllLoad library(VLTagMetaLibrary);
        EXPECT_EQ(Call(library, GetControllerDbVarAttrInfoName)->GetOffset(0x200, 4), 38);
    }
    // Four of the tables are empty but still have to be there, since a missing one would fail the
    // whole load and the call below would return null.
    MakeDataFile("atrs.mdb", R"(
        CREATE TABLE VA_atr ("Номер" INTEGER, "Имя" TEXT, "Type" INTEGER, "off" INTEGER, "shift" INTEGER);
        INSERT INTO VA_atr VALUES (4, 'Верхняя граница', 3, 42, 0);
        CREATE TABLE AV_atr ("Номер" INTEGER, "Имя" TEXT, "Type" INTEGER, "off" INTEGER, "shift" INTEGER);
        CREATE TABLE DI_atr ("Номер" INTEGER, "Имя" TEXT, "Type" INTEGER, "off" INTEGER, "shift" INTEGER);
        CREATE TABLE DO_atr ("Номер" INTEGER, "Имя" TEXT, "Type" INTEGER, "off" INTEGER, "shift" INTEGER);
        CREATE TABLE HI_atr ("Номер" INTEGER, "Имя" TEXT, "Type" INTEGER, "off" INTEGER, "shift" INTEGER);)");
    const common::DllLoad library(VLTagMetaLibrary);
    // The new offset 42 instead of 38 shows that the reloaded library read the replaced file.
    EXPECT_EQ(Call(library, GetControllerDbVarAttrInfoName)->GetOffset(0x200, 4), 42);
}

TEST_F(VLTagMetaLibraryTest, OnlyTheTwoExportsAreVisible) {
    const common::DllLoad library(VLTagMetaLibrary);
    // Names of the library's own classes and of the static libraries linked into it.
    const char* hidden[] = {"_ZNK13AttrInfoTable4FindEii", "_ZN23ControllerDbVarAttrInfo7MapTypeEl",
                            "_ZN12FindCriteriaC1ESt17basic_string_viewIcSt11char_traitsIcEE"};
    for (const char* name : hidden) {
        EXPECT_THROW(library.GetProc(name), common::DllLoad::Error) << name;
    }
}

} // namespace

} // namespace tagmeta
