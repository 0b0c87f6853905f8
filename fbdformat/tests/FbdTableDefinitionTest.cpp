/*
 * Checks a catalogue of table definitions from two sides: the in-memory descriptions that the Find
 * functions return, and the bytes that MakeTableDefinitionResource builds for the same type
 * number. The first test walks a list of expected tables and ties both sides together through
 * sizes and offsets. The next two deal with fields inside a table, whose ids may repeat and whose
 * names must match exactly. The last two read built bytes at fixed offsets through two small
 * helpers, so they depend on a layout of 202 leading bytes followed by one 102-byte entry per
 * field.
 */
#include "fbdformat/FbdTableDefinition.h"

#include "platform/win/LittleEndian.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace fbdformat;

// One row of expectations for a table. The type number is the key for the lookup and for building
// the resource; the other members are compared with what comes back.
struct ExpectedTable {
    uint16_t type;
    int32_t instance;
    std::string_view definitionName;
    int32_t recordSize;
    std::size_t fieldCount;
    // Follows from the two members before it: recordSize + 102 * fieldCount + 206. The 206 is the
    // 202 bytes ahead of the field entries plus a four-byte zero word after them; the default
    // record adds recordSize. For type 343 that is 13 + 4 * 102 + 206 = 627.
    std::size_t resourceSize;
};

// Neither number runs without gaps: types skip 337, 339 to 341 and 344 to 346, for example, and
// instances jump from 317 to 320. An instance therefore cannot be computed from a type, and a new
// table needs both written out.
constexpr ExpectedTable Expected[] = {
    {322, 300, "FbdSchemeProperties", 1738, 250, 27444},
    {323, 301, "FbdElementFunction", 342, 33, 3914},
    {324, 302, "FbdElementVariable", 361, 37, 4341},
    {325, 303, "FbdElementConstant", 344, 31, 3712},
    {326, 304, "FbdElementComment", 1149, 21, 3497},
    {327, 305, "FbdElementExit", 143, 26, 3001},
    {328, 306, "FbdElementMessage", 747, 40, 5033},
    {329, 307, "FbdElementProcedureCall", 403, 28, 3465},
    {330, 308, "FbdElementSequenceOp", 143, 26, 3001},
    {331, 309, "FbdElementDataArray", 189, 21, 2537},
    {332, 310, "FbdElementVariableDA", 288, 33, 3860},
    {333, 311, "FbdElementConditionalOp", 147, 27, 3107},
    {334, 312, "FbdElementBlockOrder", 129, 21, 2477},
    {335, 313, "FbdConnection", 37, 13, 1569},
    {336, 314, "FbdConnectionPoint", 24, 6, 842},
    {338, 315, "FbdContact", 88, 7, 1008},
    {342, 316, "FbdElementDataArrayNumber", 20, 5, 736},
    {343, 317, "FbdBreakPoint", 13, 4, 627},
    {347, 320, "FbdDictionaryVariable", 264, 6, 1082},
    {348, 321, "FbdDictionaryConstant", 260, 5, 976},
    {349, 322, "FbdDictionaryArgument", 264, 6, 1082},
    {350, 323, "FbdDictionaryReturn", 264, 6, 1082},
    {351, 324, "FbdElementBreak", 143, 26, 3001},
    {387, 325, "FbdElementExpression", 2200, 31, 2200 + 31 * 102 + 206},
};

// The equal counts matter as much as the rows. Each row has a definition name of its own and must
// find a table bearing it, so a table added to the catalogue without a row here fails the first
// assertion.
TEST(FbdTableDefinitionTest, EveryTableHasItsTypeInstanceSizeAndFieldCount) {
    ASSERT_EQ(FbdTableDefinitions().size(), std::size(Expected));
    for (const ExpectedTable& expected : Expected) {
        // Adds the type number to every failure reported inside the loop, since the expectations
        // themselves do not say which row they belong to.
        SCOPED_TRACE(expected.type);
        const FbdTableDefinition* table = FindTableByType(expected.type);
        // Has to be an ASSERT: the lines below dereference the pointer, and a null one must end
        // the test here.
        ASSERT_NE(table, nullptr);
        // Compares addresses, so both lookups must lead to the same object and not merely to equal
        // contents.
        EXPECT_EQ(FindTableByInstance(expected.instance), table);
        EXPECT_EQ(table->definitionName, expected.definitionName);
        EXPECT_EQ(table->recordSize, expected.recordSize);
        EXPECT_EQ(table->fields.size(), expected.fieldCount);
        EXPECT_EQ(MakeTableDefinitionResource(expected.type).size(), expected.resourceSize);
        // The fields tile the record without gaps, starting with the record id.
        int32_t offset = 0;
        for (const FbdFieldDefinition& field : table->fields) {
            EXPECT_EQ(field.offset, offset) << field.name;
            offset += field.size;
        }
        // After the loop, offset is the sum of all field sizes. For type 342 five fields of 4
        // bytes give 20, its record size, so no bytes are left over behind the last field.
        EXPECT_EQ(offset, table->recordSize);
        EXPECT_EQ(table->fields.front().name, FbdField::RecordID);
        EXPECT_EQ(table->fields.front().id, 0);
    }
    // 337 lies in a gap between two used types. An unknown type gives a null pointer from the
    // lookup and an empty vector from the builder.
    EXPECT_EQ(FindTableByType(337), nullptr);
    EXPECT_TRUE(MakeTableDefinitionResource(337).empty());
}

// Within one table, two differently named fields can carry the same id, as 2242 and 2248 do in
// type 322 and 2325 does in type 332. An id therefore does not identify a field, and renumbering
// these to make them unique breaks the test.
TEST(FbdTableDefinitionTest, SharedFieldIdsStayAsTheDefinitionsHaveThem) {
    const FbdTableDefinition& properties = *FindTableByType(322);
    EXPECT_EQ(properties.FindField(FbdField::FBDExitNameFont)->id, 2242);
    EXPECT_EQ(properties.FindField(FbdField::FBDBreakWidth)->id, 2242);
    EXPECT_EQ(properties.FindField(FbdField::FBDBlockOrderNameFont)->id, 2248);
    EXPECT_EQ(properties.FindField(FbdField::FBDBreakFillStyle)->id, 2248);
    const FbdTableDefinition& indexed = *FindTableByType(332);
    EXPECT_EQ(indexed.FindField(FbdField::FBDDataArrayName)->id, 2325);
    EXPECT_EQ(indexed.FindField(FbdField::FBDRunOrder)->id, 2325);
}

TEST(FbdTableDefinitionTest, EveryFieldIsFoundByItsNameAndNoOther) {
    for (const FbdTableDefinition& table : FbdTableDefinitions()) {
        for (const FbdFieldDefinition& field : table.fields) {
            // Of two fields of one name the first is found.
            const auto first = std::find_if(table.fields.begin(), table.fields.end(),
                                            [&](const FbdFieldDefinition& other) { return other.name == field.name; });
            EXPECT_EQ(table.FindField(field.name), &*first) << table.type << " " << field.name;
            const std::string longer = std::string(field.name) + "X";
            EXPECT_EQ(table.FindField(longer), nullptr) << table.type << " " << longer;
            // A name cut by one character may itself be the name of another field, so a null
            // result cannot simply be demanded. Both sides are truth values: the lookup must fail
            // exactly when a linear search finds no field of the shortened name.
            EXPECT_EQ(table.FindField(field.name.Text().substr(0, field.name.Text().size() - 1)) == nullptr,
                      std::none_of(table.fields.begin(), table.fields.end(),
                                   [&](const FbdFieldDefinition& other) {
                                       return other.name == field.name.Text().substr(0, field.name.Text().size() - 1);
                                   }))
                << table.type << " " << field.name;
        }
    }
    // The near misses cover different shortcuts a lookup might take: an X in the ninth place of a
    // 20-character name leaves its first and last eight characters intact, the doubled name keeps
    // both ends but is 40 long, and others differ only in letter case or a trailing space.
    const FbdTableDefinition& properties = *FindTableByType(322);
    // Names that share their first and last eight bytes and their length with a field of the table.
    for (const std::string_view name : {"", "F", "FBDLeft ", "FBDFunctXonLineColor", "FBDFunctionLineColoR", "recordid",
                                        "FBDFunctionLineColorFBDFunctionLineColor"})
        EXPECT_EQ(properties.FindField(name), nullptr) << name;
    // Shows that the correctly spelled name is in this table, so the misses above come from exact
    // comparison and not from an absent field.
    ASSERT_NE(properties.FindField(FbdField::FBDFunctionLineColor), nullptr);
}

// Reads four bytes, lowest first, at any offset. It checks no bounds, so offset + 4 must not
// exceed the vector's size. The result is unsigned to match the u literals it is compared with.
uint32_t Int32At(const std::vector<uint8_t>& bytes, std::size_t offset) {
    return win::LoadLittleEndian<uint32_t>(bytes.data() + offset);
}

// Returns the text of a fixed-width slot up to its first zero byte, or all size bytes when there
// is none. The whole slot must lie inside the vector.
std::string TextAt(const std::vector<uint8_t>& bytes, std::size_t offset, std::size_t size) {
    const auto begin = bytes.begin() + static_cast<std::ptrdiff_t>(offset);
    return std::string(begin, std::find(begin, begin + static_cast<std::ptrdiff_t>(size), 0));
}

TEST(FbdTableDefinitionTest, TheDataArrayPositionDefinitionByteForByte) {
    const std::vector<uint8_t> bytes = MakeTableDefinitionResource(342);
    // Stops the test on a wrong size, because the fixed offsets below are read without bounds
    // checks.
    ASSERT_EQ(bytes.size(), 736u);
    EXPECT_EQ(Int32At(bytes, 0), 20u);
    EXPECT_EQ(Int32At(bytes, 4), 20u);
    EXPECT_EQ(Int32At(bytes, 8), 736u - 24);
    EXPECT_EQ(Int32At(bytes, 12), 736u - 4);
    EXPECT_EQ(Int32At(bytes, 16), 4u);
    EXPECT_EQ(Int32At(bytes, 20), 316u);
    EXPECT_EQ(TextAt(bytes, 24, 32), "FbdElementDataArrayNumber");
    const std::vector<uint8_t> guid(bytes.begin() + 88, bytes.begin() + 104);
    EXPECT_EQ(guid, (std::vector<uint8_t>{0xA4, 0x13, 0x3F, 0x0C, 0x5F, 0xBD, 0xD1, 0x11, 0xAE, 0x29, 0x00, 0xC0, 0xF0,
                                          0x14, 0x96, 0xA7}));
    EXPECT_EQ(win::LoadLittleEndian<uint16_t>(bytes.data() + 104), 1u);
    EXPECT_EQ(bytes[106], 1u);
    EXPECT_EQ(Int32At(bytes, 107), 316u);
    EXPECT_EQ(TextAt(bytes, 111, 64), "FbdElementDataArrayNumber");
    // The name slot at 111 is 64 bytes wide, which puts this value at 175. It equals the number of
    // field entries that follow from 202 on.
    EXPECT_EQ(Int32At(bytes, 175), 5u);
    EXPECT_EQ(Int32At(bytes, 179), 0u);
    EXPECT_EQ(Int32At(bytes, 183), 20u);

    struct Field {
        uint32_t id;
        std::string name;
        uint32_t type, size, offset;
    };
    const Field fields[] = {{0, "RecordID", 3, 4, 0},
                            {2301, "FBDOwnerTable", 3, 4, 4},
                            {2302, "FBDOwnerNumber", 3, 4, 8},
                            {2313, "FBDVariableNumber", 3, 4, 12},
                            {2340, "FBDNumber", 3, 4, 16}};
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        // Entries start at 202, 304, 406, 508 and 610; the fifth ends at 712, where the trailing
        // zero word begins.
        const std::size_t at = 202 + 102 * i;
        EXPECT_EQ(Int32At(bytes, at), fields[i].id);
        EXPECT_EQ(TextAt(bytes, at + 4, 64), fields[i].name);
        EXPECT_EQ(Int32At(bytes, at + 68), fields[i].type);
        EXPECT_EQ(Int32At(bytes, at + 72), fields[i].size);
        // The 22 bytes between an entry's size and its offset must be zero.
        EXPECT_TRUE(std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(at + 76),
                                bytes.begin() + static_cast<std::ptrdiff_t>(at + 98),
                                [](uint8_t b) { return b == 0; }));
        EXPECT_EQ(Int32At(bytes, at + 98), fields[i].offset);
    }
    // The trailing zero word and the all-zero default record.
    EXPECT_TRUE(std::all_of(bytes.begin() + 712, bytes.end(), [](uint8_t b) { return b == 0; }));
}

TEST(FbdTableDefinitionTest, FieldTypeCodesOfEveryKind) {
    const FbdTableDefinition& connection = *FindTableByType(335);
    const std::vector<uint8_t> bytes = MakeTableDefinitionResource(335);
    const std::pair<std::string_view, uint32_t> cases[] = {
        {"FBDSourceTable", 3}, {"FBDOutputNumber", 2}, {"FBDOutputInvert", 11}, {"FBDLineStyle", 2}};
    for (const auto& [name, code] : cases) {
        const auto field = std::find_if(connection.fields.begin(), connection.fields.end(),
                                        [&](const FbdFieldDefinition& f) { return f.name == name; });
        // The entry's place comes from the field's index in the definition, as the resource keeps
        // the same order. A name added to the cases must exist in table 335, or the index points
        // behind the last entry.
        const std::size_t at = 202 + 102 * static_cast<std::size_t>(field - connection.fields.begin());
        EXPECT_EQ(Int32At(bytes, at + 68), code) << name;
    }
    // These three kinds are checked as the in-memory enumeration, not as codes in the resource
    // bytes.
    EXPECT_EQ(FindTableByType(322)->FindField(FbdField::FBDSchemeType)->type, FbdFieldType::Byte);
    EXPECT_EQ(FindTableByType(322)->FindField(FbdField::FBDFunctionWidth)->type, FbdFieldType::Float32);
    EXPECT_EQ(FindTableByType(322)->FindField(FbdField::FBDFunctionTextFont)->type, FbdFieldType::Text);
}

} // namespace
