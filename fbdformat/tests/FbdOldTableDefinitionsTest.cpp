/*
 * Checks the table layouts of format versions 3 to 8 against the current ones. The first test
 * walks a list of expected sizes and last fields and shows that an old layout is a leading part of
 * the current field list. The second checks which tables a version has, how the lookups answer for
 * those it lacks, and that the definitions made for the store follow the version.
 */
#include "fbdformat/FbdOldTableDefinitions.h"

#include "fbdformat/FbdSchemeFile.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace {

using namespace fbdformat;

struct ExpectedLayout {
    int32_t version;
    int32_t instance;
    std::string_view recordName;
    int32_t recordSize;
    std::string_view lastField;
};

// The properties record grows from 1511 bytes in version 3 to 1624 in versions 4 and 5 and 1738 in
// version 6. Comments stay at 1136 bytes from version 3 to 6 while the record name changes, so the
// size alone does not tell those versions apart.
constexpr ExpectedLayout ExpectedOldLayouts[] = {
    {3, FbdProperties, "tagFBD_SCHEME_PROPERTIES_V3", 1511, "FBDIsCommentTextColor"},
    {3, FbdFunctionKind, "tagFBD_ELEMENT_FUNCTION_V3", 271, "FBDRunOrder"},
    {3, FbdVariableKind, "tagFBD_ELEMENT_VARIABLE_V3", 160, "FBDValueType"},
    {3, FbdConstantKind, "tagFBD_ELEMENT_CONSTANT_V3", 340, "FBDRunOrder"},
    {3, FbdCommentKind, "tagFBD_ELEMENT_COMMENT_V3", 1136, "FBDTextHeight"},
    {3, FbdMessageKind, "tagFBD_ELEMENT_MESSAGE_V3", 347, "FBDRunOrder"},
    {3, FbdProcedureCallKind, "tagFBD_ELEMENT_PROCEDURE_CALL_V3", 399, "FBDRunOrder"},
    {3, FbdVariableDAKind, "tagFBD_ELEMENT_VARIABLE_DA_V3", 220, "FBDValueType"},
    {3, FbdExitKind, "tagFBD_ELEMENT_EXIT", 143, "FBDRunOrder"},
    {3, FbdDictionaryConstantKind, "tagFBD_DICTIONARY_CONSTANT", 260, "FBDDictComment"},
    {4, FbdProperties, "tagFBD_SCHEME_PROPERTIES_V4", 1624, "FBDBreakNameHeight"},
    {4, FbdCommentKind, "tagFBD_ELEMENT_COMMENT_V4", 1136, "FBDTextHeight"},
    {4, FbdMessageKind, "tagFBD_ELEMENT_MESSAGE_V4", 347, "FBDRunOrder"},
    {4, FbdFunctionKind, "tagFBD_ELEMENT_FUNCTION", 342, "FBDFunctionIndefiniteCount"},
    {5, FbdProperties, "tagFBD_SCHEME_PROPERTIES_V5", 1624, "FBDBreakNameHeight"},
    {5, FbdCommentKind, "tagFBD_ELEMENT_COMMENT_V5", 1136, "FBDTextHeight"},
    {5, FbdMessageKind, "tagFBD_ELEMENT_MESSAGE", 747, "FBDMessageParamCount"},
    {6, FbdProperties, "tagFBD_SCHEME_PROPERTIES", 1738, "FBDExpressionTextHeight"},
    {6, FbdCommentKind, "tagFBD_ELEMENT_COMMENT_V6", 1136, "FBDTextHeight"},
    {6, FbdExpressionKind, "tagFBD_ELEMENT_EXPRESSION_V6", 2196, "FBDRunOrder"},
    {7, FbdCommentKind, "tagFBD_ELEMENT_COMMENT", 1149, "FBDOwnerSection"},
    {7, FbdExpressionKind, "tagFBD_ELEMENT_EXPRESSION", 2200, "FBDVariablePattern"},
    {8, FbdExpressionKind, "tagFBD_ELEMENT_EXPRESSION", 2200, "FBDVariablePattern"},
};

TEST(FbdOldTableDefinitionsTest, EachChangedRecordIsTheLeadingPartOfTheCurrentOne) {
    for (const ExpectedLayout& expected : ExpectedOldLayouts) {
        SCOPED_TRACE(std::to_string(expected.version) + "/" + std::to_string(expected.instance));
        const FbdTableDefinition& layout = OldSchemeTable(expected.version, expected.instance);
        const FbdTableDefinition& current = SchemeTable(expected.instance);
        EXPECT_EQ(layout.recordName, expected.recordName);
        EXPECT_EQ(layout.recordSize, expected.recordSize);
        EXPECT_EQ(layout.type, current.type);
        // back() on an empty span is undefined, so the test stops here rather than go on.
        ASSERT_FALSE(layout.fields.empty());
        EXPECT_EQ(layout.fields.back().name, expected.lastField);
        // The last kept field must end exactly where the record does: a wrong cut would leave a
        // gap or split a field.
        EXPECT_EQ(layout.fields.back().offset + layout.fields.back().size, expected.recordSize);
        // The same address, not just equal contents: the layout views the current field array, so
        // a field keeps its offset in both.
        EXPECT_EQ(layout.fields.data(), current.fields.data());
        EXPECT_EQ(layout.FindField(expected.lastField), &layout.fields.back());
        // A head of 202 bytes, 102 for each field, 4 more, then room for one record, so a shorter
        // layout also gives a shorter resource.
        EXPECT_EQ(MakeLayoutDefinitionResource(layout).size(),
                  202 + 102 * layout.fields.size() + 4 + static_cast<std::size_t>(expected.recordSize));
    }
}

TEST(FbdOldTableDefinitionsTest, EachVersionHasItsTablesOnly) {
    EXPECT_EQ(OldSchemeTables(3).size(), 17U);
    EXPECT_EQ(OldSchemeTables(4).size(), 21U);
    EXPECT_EQ(OldSchemeTables(5).size(), 21U);
    // The Find form answers null for a table the version lacks, where OldSchemeTable throws for
    // the same pair below.
    EXPECT_EQ(FindOldSchemeTable(3, FbdBreakKind), nullptr);
    EXPECT_EQ(FindOldSchemeTable(3, FbdDictionaryVariableKind), nullptr);
    EXPECT_EQ(FindOldSchemeTable(5, FbdExpressionKind), nullptr);
    EXPECT_EQ(FindOldSchemeTable(4, FbdBreakPointKind), nullptr);
    EXPECT_NE(FindOldSchemeTable(4, FbdBreakKind), nullptr);
    EXPECT_THROW(OldSchemeTable(3, FbdBreakKind), std::out_of_range);
    // Versions 2 and 9 lie just outside the accepted range; 9 is the current format and is not
    // served as an old one.
    EXPECT_THROW(OldSchemeTables(2), std::out_of_range);
    EXPECT_EQ(OldSchemeTables(6).size(), 22U);
    EXPECT_EQ(OldSchemeTables(8).size(), 22U);
    EXPECT_EQ(OldSchemeTables(8).back(), FbdExpressionKind);
    EXPECT_THROW(OldSchemeTables(9), std::out_of_range);
    // The type number comes from the current table; version 3 has no such table, so its source
    // returns empty bytes.
    EXPECT_TRUE(OldSchemeDefinitions(3)(SchemeTable(FbdBreakKind).type).empty());
    EXPECT_EQ(OldSchemeDefinitions(3)(SchemeTable(FbdFunctionKind).type),
              MakeLayoutDefinitionResource(OldSchemeTable(3, FbdFunctionKind)));
}

} // namespace
