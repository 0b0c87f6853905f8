/*
 * Checks both attribute tables against databases made from SQL text in a temporary folder. The
 * fixture's Controller, Links and Properties each write one database and return its path, using
 * the shared scripts unless a test passes its own to provoke a failure or an empty table.
 * ExpectAttribute and ExpectAbsent then compare what the getters answer for attributes that are
 * there and for those that are not. The type mappings are also tested alone, without a database.
 */
#include "platform/com/VarType.h"
#include "platform/dao/tests/DaoFixture.h"
#include "tagmeta/ControllerDbVarAttrInfo.h"
#include "tagmeta/ServerDbVarAttrInfo.h"
#include "tagmeta/tests/AttrInfoFixtures.h"

#include <gtest/gtest.h>

namespace tagmeta {

namespace {

// The expected answer of every getter for one attribute. A getter that has no meaning for the
// table under test is expected to give 0: id for the controller table, offset and shift for the
// server table.
struct Attribute {
    std::int32_t kind;
    std::int32_t number;
    const char* name;
    std::int32_t type;
    std::int32_t offset;
    std::int32_t shift;
    std::int32_t id;
    std::int32_t size;
};

// Every getter through the clients' view of the table, so that the slots are the ones they call.
void ExpectAttribute(const VLTagMeta& table, const Attribute& a) {
    // The callers loop over many rows, so the trace tells which one failed: kind in hex and number
    // in decimal, as in "200 attribute 7".
    SCOPED_TRACE(testing::Message() << std::hex << a.kind << std::dec << " attribute " << a.number);
    EXPECT_TRUE(table.Exists(a.kind, a.number));
    EXPECT_STREQ(table.GetName(a.kind, a.number), a.name);
    EXPECT_EQ(table.GetType(a.kind, a.number), a.type);
    EXPECT_EQ(table.GetOffset(a.kind, a.number), a.offset);
    EXPECT_EQ(table.GetShift(a.kind, a.number), a.shift);
    EXPECT_EQ(table.GetId(a.kind, a.number), a.id);
    EXPECT_EQ(table.GetSize(a.kind, a.number), a.size);
}

void ExpectAbsent(const AttrInfoTable& table, std::int32_t kind, std::int32_t number) {
    SCOPED_TRACE(testing::Message() << std::hex << kind << std::dec << " attribute " << number);
    EXPECT_FALSE(table.Exists(kind, number));
    EXPECT_EQ(table.Find(kind, number), nullptr);
    // An absent name must be an empty text and not a null pointer. A failed ASSERT leaves only
    // this helper; the calling test goes on.
    ASSERT_NE(table.GetName(kind, number), nullptr);
    EXPECT_STREQ(table.GetName(kind, number), "");
    // Calls through pointers to the interface's members are still virtual, so each reaches the
    // table's override where there is one and the inherited answer otherwise.
    for (auto getter :
         {&VLTagMeta::GetType, &VLTagMeta::GetOffset, &VLTagMeta::GetShift, &VLTagMeta::GetId, &VLTagMeta::GetSize}) {
        EXPECT_EQ((table.*getter)(kind, number), 0);
    }
}

class AttrInfoTablesTest : public testing::Test {
protected:
    // The file name is fixed, and the failure test calls this once per script, so each call has to
    // yield a database holding just the script it was given.
    std::string Controller(const std::string& sql = ControllerAttributesSql) {
        return dao::MakeDatabase(folder, "atrs.mdb", sql);
    }
    std::string Links(const std::string& sql = ServerLinksSql) { return dao::MakeDatabase(folder, "Gbd_sys.mde", sql); }
    std::string Properties(const std::string& sql = ServerPropertiesSql) {
        return dao::MakeDatabase(folder, "Gbd_krnl.mde", sql);
    }

    // googletest constructs a new fixture object for each test, so each test works with a folder
    // object of its own.
    testing_peers::TemporaryFolder folder;
};

// Number 1 of kind 0x200 comes twice in the script: first with type code 3, offset 99 and shift 9,
// last with code 0, offset 30 and shift 3. The expected row shows that the later record replaces
// the whole earlier one. Codes 4 and 5 belong to attributes 5 and 6, which exist with type 0.
TEST_F(AttrInfoTablesTest, ControllerTableMapsTheDatabaseTypesAndKeepsTheLaterOfRepeatedNumbers) {
    const ControllerDbVarAttrInfo table(Controller());
    ASSERT_TRUE(table.IsLoaded());
    const Attribute expected[] = {
        {0x200, 1, "Недостоверность", VT_BOOL, 30, 3, 0, 0},
        {0x200, 2, "Отключен", VT_UI1, 31, 0, 0, 0},
        {0x200, 3, "Номер модуля", VT_I2, 32, 0, 0, 0},
        {0x200, 4, "Верхняя граница", VT_R4, 38, 0, 0, 0},
        {0x200, 5, "Время", 0, 40, 0, 0, 0},
        {0x200, 6, "Сумма", 0, 44, 0, 0, 0},
        {0x200, 7, "Имя", VT_BSTR, 13, 0, 0, 8},
        {0x500, 5, "Верхняя граница", VT_R4, 58, 0, 0, 0},
        {0x300, 4, "Имя состояния 0", VT_UI1, 32, 0, 0, 0},
        {0x400, 150, "Инверсия", VT_BOOL, 31, 7, 0, 0},
    };
    for (const Attribute& a : expected) {
        ExpectAttribute(table, a);
    }
    // Covers the numbers just outside 1 to 7, a filled kind asked for another number, the kind
    // whose table has no rows, and two kinds that no query fills.
    ExpectAbsent(table, 0x200, 0);
    ExpectAbsent(table, 0x200, 8);
    ExpectAbsent(table, 0x500, 1);
    ExpectAbsent(table, 0x600, 1);
    ExpectAbsent(table, 0x700, 1);
    ExpectAbsent(table, 0, 1);
}

// Number 10 has its field 110 only under register 1, and number 11 names id 999, which no register
// row has; both keep name and id but get type 0. Number 1 repeats, so id 111 replaces 101. For
// number 8 the length 24 comes out of GetSize while GetShift answers 0, although the record holds
// it in Shift.
TEST_F(AttrInfoTablesTest, ServerTableMapsTypeAndLengthAndTakesTheFieldFromItsOwnRegisterAndTable) {
    const ServerDbVarAttrInfo table(Links(), Properties());
    ASSERT_TRUE(table.IsLoaded());
    const Attribute expected[] = {
        {0x200, 1, "Значение", VT_R4, 0, 0, 111, 0},
        {0x200, 2, "Недостоверность", VT_BOOL, 0, 0, 102, 0},
        {0x200, 3, "Байт", VT_UI1, 0, 0, 103, 0},
        {0x200, 4, "Целое", VT_I2, 0, 0, 104, 0},
        {0x200, 5, "Длинное", VT_I4, 0, 0, 105, 0},
        {0x200, 6, "Вещественное", VT_R4, 0, 0, 106, 0},
        {0x200, 7, "Пять байт", 0, 0, 0, 107, 0},
        {0x200, 8, "Имя", VT_BSTR, 0, 0, 108, 24},
        {0x200, 9, "Дата", 0, 0, 0, 109, 0},
        {0x200, 10, "Чужое", 0, 0, 0, 110, 0},
        {0x200, 11, "Без свойства", 0, 0, 0, 999, 0},
        {0x500, 5, "Верхняя граница", VT_R4, 0, 0, 201, 0},
        {0x300, 1, "Состояние", VT_BOOL, 0, 0, 301, 0},
        {0x600, 12, "Текст", VT_BSTR, 0, 0, 901, 16},
    };
    for (const Attribute& a : expected) {
        ExpectAttribute(table, a);
    }
    // Number 12 exists only under kind 0x600, kind 0x400 has a link table without rows, and kind
    // 0x700 has no link table.
    ExpectAbsent(table, 0x200, 12);
    ExpectAbsent(table, 0x400, 1);
    ExpectAbsent(table, 0x700, 1);
}

TEST(AttrInfoTypeMappingTest, TypeCodesMapAsTheDatabasesDefineThem) {
    // Besides the five known codes this tries the gap at 4 and 5, both sides of the range with -1
    // and 7, and one far code.
    const std::pair<long, std::int32_t> controller[] = {{0, VT_BOOL}, {1, VT_UI1},  {2, VT_I2}, {3, VT_R4}, {4, 0},
                                                        {5, 0},       {6, VT_BSTR}, {7, 0},     {-1, 0},    {11, 0}};
    for (const auto& [code, type] : controller) {
        EXPECT_EQ(ControllerDbVarAttrInfo::MapType(code), type) << code;
    }
    struct ServerCase {
        long code;
        long length;
        std::int32_t type;
    };
    // Codes 1 and 10 must ignore the length, so each appears with two of them. Code 2 also gets
    // the lengths 1, 5 and 8, which lie around and between the known ones and must give 0.
    const ServerCase server[] = {{1, 0, VT_BOOL},    {1, 4, VT_BOOL}, {2, 2, VT_UI1}, {2, 3, VT_I2}, {2, 4, VT_I4},
                                 {2, 6, VT_R4},      {2, 5, 0},       {2, 8, 0},      {2, 1, 0},     {10, 0, VT_BSTR},
                                 {10, 255, VT_BSTR}, {3, 4, 0},       {0, 0, 0}};
    for (const ServerCase& c : server) {
        EXPECT_EQ(ServerDbVarAttrInfo::MapType(c.code, c.length), c.type) << c.code << " " << c.length;
    }
}

// A table is all or nothing: whatever fails, none of the rows read before stays.
TEST_F(AttrInfoTablesTest, AnyFailureLeavesTheTableNotLoadedAndEmpty) {
    struct Case {
        const char* what;
        std::string atrs;
    };
    // The first script breaks at the second kind, after a row of the first was stored. The others
    // break in HI_atr, which is queried last, when the other kinds are already filled. Each of
    // them inserts a row there because columns are read only while visiting rows: an empty table
    // would not reveal a missing column.
    const Case controllerCases[] = {
        {"a kind's table missing", R"(
            CREATE TABLE VA_atr ("Номер" INTEGER, "Имя" TEXT, "Type" INTEGER, "off" INTEGER, "shift" INTEGER);
            INSERT INTO VA_atr VALUES (1, 'Значение', 3, 34, 0);)"},
        {"a column missing", ControllerAttributesSql + R"(
            DROP TABLE HI_atr;
            CREATE TABLE HI_atr ("Номер" INTEGER, "Имя" TEXT, "Type" INTEGER, "off" INTEGER);
            INSERT INTO HI_atr VALUES (1, 'Позиция', 6, 0);)"},
        {"a Null number", ControllerAttributesSql + R"(INSERT INTO HI_atr VALUES (NULL, 'Позиция', 6, 0, 0);)"},
        {"a Null name", ControllerAttributesSql + R"(INSERT INTO HI_atr VALUES (1, NULL, 6, 0, 0);)"},
    };
    for (const Case& c : controllerCases) {
        const ControllerDbVarAttrInfo table(Controller(c.atrs));
        EXPECT_FALSE(table.IsLoaded()) << c.what;
        // Each script holds this attribute in the first table read, so its absence shows that
        // stored rows were cleared, not that they were never reached.
        EXPECT_FALSE(table.Exists(0x200, 1)) << c.what;
    }
    const ControllerDbVarAttrInfo missing(folder.File("absent.mdb"));
    EXPECT_FALSE(missing.IsLoaded());

    const std::string links = Links();
    const std::string properties = Properties();
    // Either file missing is enough to fail the table, whichever of the two is opened first.
    EXPECT_FALSE(ServerDbVarAttrInfo(links, folder.File("absent.mde")).IsLoaded());
    EXPECT_FALSE(ServerDbVarAttrInfo(folder.File("absent.mde"), properties).IsLoaded());
    // The register is queried before the link table of the same kind, so reading ends here before
    // a single link row is visited.
    const ServerDbVarAttrInfo withoutRegister(links, Properties("CREATE TABLE Other (x INTEGER);"));
    EXPECT_FALSE(withoutRegister.IsLoaded());
    EXPECT_FALSE(withoutRegister.Exists(0x200, 1));
    const std::string noHand = ServerLinksSql + R"(DROP TABLE "РВ Связи";)";
    EXPECT_FALSE(ServerDbVarAttrInfo(Links(noHand), properties).IsLoaded());
}

TEST_F(AttrInfoTablesTest, EmptyTablesLeaveTheirKindsWithoutAttributes) {
    // A table without rows counts as read, unlike a missing one, which fails the whole load.
    const ControllerDbVarAttrInfo controller(Controller());
    EXPECT_TRUE(controller.IsLoaded()) << "HI_atr has no rows";
    const std::string emptyLinks = R"(
        CREATE TABLE "ВА Связи" ("Номер" INTEGER, "ID" INTEGER, "Имя атрибута" TEXT);
        CREATE TABLE "АВ Связи" ("Номер" INTEGER, "ID" INTEGER, "Имя атрибута" TEXT);
        CREATE TABLE "ВД Связи" ("Номер" INTEGER, "ID" INTEGER, "Имя таблицы" TEXT);
        CREATE TABLE "ДВ Связи" ("Номер" INTEGER, "ID" INTEGER, "Имя атрибута" TEXT);
        CREATE TABLE "РВ Связи" ("Номер" INTEGER, "ID" INTEGER, "Имя атрибута" TEXT);
        INSERT INTO "РВ Связи" VALUES (12, 901, 'Текст');)";
    // This register has no Name column, which does no harm because the queries select just id,
    // Type and Len.
    const ServerDbVarAttrInfo server(Links(emptyLinks), Properties(R"(
        CREATE TABLE _Property (id INTEGER, ReestrID INTEGER, TableID INTEGER, Type INTEGER, Len INTEGER);
        INSERT INTO _Property VALUES (901, 2, 9, 10, 16);)"));
    ASSERT_TRUE(server.IsLoaded());
    EXPECT_FALSE(server.Exists(0x200, 1));
    // Kind 0x600 is read last, after four kinds without rows, so finding its attribute shows that
    // an empty recordset does not end the reading.
    ExpectAttribute(server, {0x600, 12, "Текст", VT_BSTR, 0, 0, 901, 16});
}

} // namespace

} // namespace tagmeta
