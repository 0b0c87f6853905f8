/*
 * Fixes the built-in default style, which comes in two forms: a record of 1738 bytes reached
 * through GetInstance, and tables of basic settings looked up by property and item. The record is
 * checked as raw bytes, by field name and against the properties of a new scheme file; the tables
 * are checked for the items they cover and for chosen values. The two forms are expected to
 * disagree for some items, so one cannot be derived from the other.
 */
#include "studio/fbd_model/CFBDDefaultData.h"

#include "fbdformat/FbdSchemeFile.h"
#include "studio/fbd_model/FbdElementKinds.h"
#include "studio/fbd_model/FbdStyleGroups.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

using fbdformat::FbdField;

namespace {

using namespace studio;
using Data = CFBDDefaultData;

// Works on iterators without a bounds check, so offset plus size must stay within the record. The
// size assertion ahead of the loop ends the test before a shorter record could be sliced.
std::vector<uint8_t> Slice(const std::vector<uint8_t>& bytes, std::size_t offset, std::size_t size) {
    return {bytes.begin() + static_cast<std::ptrdiff_t>(offset),
            bytes.begin() + static_cast<std::ptrdiff_t>(offset + size)};
}

// Pads with zeros to the 64 bytes of a stored text field, so the comparison covers the bytes
// behind the text too.
std::vector<uint8_t> Text64(std::string_view text) {
    std::vector<uint8_t> field(text.begin(), text.end());
    field.resize(64, 0);
    return field;
}

TEST(CFBDDefaultDataTest, TheShippedRecordByteForByte) {
    const std::vector<uint8_t>& bytes = Data::GetInstance().GetSchemeProperties().Bytes();
    ASSERT_EQ(bytes.size(), 1738u);
    struct Case {
        std::size_t offset;
        std::vector<uint8_t> bytes;
    };
    // The offsets are absolute, so a field added or resized ahead of a case breaks that case and
    // those after it. Sizes are little-endian 32-bit floats: 75 reads 0, 0, 0x96, 0x42.
    const Case cases[] = {
        {0, {0, 0, 0, 0}},                       // RecordID: the shipped style is no row
        {4, {9, 0, 0, 0}},                       // FBDSchemeVersion
        {8, Text64("")},                         // FBDShemeName
        {72, {1, 0, 0, 0, 0}},                   // FBDSchemeNumber, FBDSchemeType
        {77, {0xFF, 0xFF, 0xFF, 0, 0xFF, 0xFF}}, // background: white, no fill
        // Function: 75 × 20, frame 247,85,103 width 1 solid, fill 119,236,255 solid.
        {83, {0, 0, 0x96, 0x42, 0, 0, 0xA0, 0x41, 0xF7, 0x55, 0x67, 0, 1, 0, 0, 0, 0, 0, 0x77, 0xEC, 0xFF, 0, 6, 0}},
        // Function text: 175,60,255, "Times New Roman Cyr", regular, centred, height 10.
        {121, {0xAF, 0x3C, 0xFF, 0}},
        {125, Text64("Times New Roman Cyr")},
        {189, {0, 0, 1, 0, 0, 0x20, 0x41}},
        {196, {0, 0, 0x96, 0x42, 0, 0, 0xA0, 0x41}},  // Variable
        {424, {0, 0, 0x96, 0x42, 0, 0, 0xA0, 0x41}},  // Comment
        {1151, {0, 0, 0x96, 0x42, 0, 0, 0xA0, 0x41}}, // VariableDA
        {1378, {0, 0, 0x96, 0x42, 0, 0, 0xA0, 0x41}}, // BlockOrder
        // Connection line 167,8,0, width 1, solid; then the commented colours.
        {1477, {0xA7, 8, 0, 0, 1, 0, 0, 0, 0, 0}},
        {1487, {0xDC, 0xDC, 0xDC, 0, 0xF0, 0xF0, 0xF0, 0, 0xDC, 0xDC, 0xDC, 0,
                0xF0, 0xF0, 0xF0, 0, 0x96, 0x96, 0x96, 0, 0x96, 0x96, 0x96, 0}},
        {1511, {0, 0, 0x96, 0x42, 0, 0, 0xA0, 0x41}}, // Break
        {1624, {0, 0, 0x96, 0x42, 0, 0, 0xA0, 0x41}}, // Expression
    };
    for (const Case& c : cases)
        EXPECT_EQ(Slice(bytes, c.offset, c.bytes.size()), c.bytes) << c.offset;
}

TEST(CFBDDefaultDataTest, EveryElementKindHasTheDefaultSize) {
    const fbdformat::FbdRecord& style = Data::GetInstance().GetSchemeProperties();
    for (int32_t kind = 301; kind <= 325; ++kind) {
        // The range also holds kinds that are not elements, such as 313 for lines and 315 for
        // contacts; these have no style block to look up.
        if (!IsElementKind(kind))
            continue;
        const std::string prefix = FieldName("FBD", StyleBlockName(kind));
        EXPECT_EQ(style.GetFloat(StyleField(style, prefix, "Width")), 75.0f) << kind;
        EXPECT_EQ(style.GetFloat(StyleField(style, prefix, "Height")), 20.0f) << kind;
    }
    // A new scheme file proposes the same look with no sizes.
    std::vector<uint8_t> fileBytes = fbdformat::NewSchemeProperties().Bytes();
    // The shared style must stay as it is, so the sizes are blanked in a copy.
    std::vector<uint8_t> shipped = style.Bytes();
    for (int32_t kind = 301; kind <= 325; ++kind) {
        if (!IsElementKind(kind))
            continue;
        const std::string prefix = FieldName("FBD", StyleBlockName(kind));
        for (const char* size : {"Width", "Height"}) {
            const auto offset = static_cast<std::size_t>(style.Table().FindField(prefix + size)->offset);
            std::fill_n(shipped.begin() + static_cast<std::ptrdiff_t>(offset), 4, 0);
        }
    }
    // The row id lies in the first four bytes. The shipped style has 0 there, so the new file's id
    // is cleared to keep it out of the comparison.
    std::fill_n(fileBytes.begin(), 4, 0);
    EXPECT_EQ(shipped, fileBytes);
}

std::set<int32_t> Items(Data::Property property) {
    std::set<int32_t> items;
    for (const auto& [item, value] : Data::GetInstance().GetBasicSettings(property))
        items.insert(item);
    return items;
}

TEST(CFBDDefaultDataTest, EachBasicSettingsTableCoversItsItems) {
    // Elements and contacts are separate items with no number in common. Item 24, added below for
    // the line properties, is the connection line, which has a pen but no size. Item 22 has a fill
    // colour but no fill style.
    const std::set<int32_t> elements = {0, 2, 4, 6, 7, 9, 11, 13, 15, 17, 18, 20, 22, 25};
    const std::set<int32_t> contacts = {1, 3, 5, 8, 10, 12, 14, 16, 19, 21, 26};
    std::set<int32_t> lines = elements;
    lines.insert(24);
    std::set<int32_t> filled = elements;
    filled.erase(22);
    struct Case {
        Data::Property property;
        std::set<int32_t> items;
    };
    const Case cases[] = {
        {Data::Width, elements},
        {Data::Height, elements},
        {Data::LineColor, lines},
        {Data::LineStyle, lines},
        {Data::FillColor, elements},
        {Data::FillStyle, filled},
        {Data::ContLineColor, contacts},
        {Data::ContFillStyle, contacts},
        {Data::TextColor, {0, 2, 4, 6, 11, 13, 17, 18, 25}},
        {Data::TextFont, {0, 2, 4, 6, 11, 13, 17, 18, 25}},
        {Data::TextLang, {2, 4, 6, 11, 18, 25}},
        {Data::NameColor, {7, 9, 11, 15, 20, 22}},
        {Data::NameHeight, {7, 9, 11, 15, 20, 22}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Items(c.property), c.items) << c.property;
}

TEST(CFBDDefaultDataTest, BasicSettingsFollowTheRecordButWhereTheyDiffer) {
    using Value = Data::BasicValue;
    struct Case {
        Data::Property property;
        int32_t item;
        Value value;
    };
    // The first entry already differs from the record: the function item is 20 wide here and 75 in
    // the record. The function's line colour, by contrast, is 247, 85, 103 in both.
    const Case cases[] = {
        {Data::Width, Data::FunctionItem, Value(20.0)},
        {Data::Height, Data::FunctionItem, Value(20.0)},
        {Data::TextColor, Data::FunctionItem, Value(Rgb(255, 255, 255))},
        {Data::TextFont, Data::FunctionItem, Value(std::string("Times New Roman Cyr"))},
        {Data::TextHeight, Data::FunctionItem, Value(10)},
        {Data::TextAllign, Data::FunctionItem, Value(1)},
        {Data::LineColor, Data::FunctionItem, Value(Rgb(247, 85, 103))},
        {Data::ContFillColor, Data::FunctionContactsItem, Value(Rgb(119, 236, 255))},
        {Data::TextColor, Data::ExpressionItem, Value(Rgb(0, 0, 20))},
        {Data::TextStyle, Data::ConstantItem, Value(0)},
        {Data::TextLang, Data::VariableDAItem, Value(204)},
        {Data::TextLang, Data::VariableItem, Value(204)},
        {Data::ContFillColor, Data::MessageContactsItem, Value(Rgb(255, 255, 225))},
        {Data::ContFillColor, Data::ProcedureCallContactsItem, Value(Rgb(221, 214, 240))},
        {Data::ContFillColor, Data::VariableDAContactsItem, Value(Rgb(55, 170, 240))},
        {Data::ContFillColor, Data::ConditionalOpContactsItem, Value(Rgb(55, 170, 240))},
        {Data::ContFillColor, Data::SequenceOpContactsItem, Value(Rgb(119, 130, 231))},
        {Data::NameHeight, Data::MessageItem, Value(12)},
        {Data::NameFont, Data::BlockOrderItem, Value(std::string("Arial Cyr"))},
        {Data::LineColor, Data::ConnectionLineItem, Value(Rgb(167, 8, 0))},
        {Data::LineWidth, Data::ConnectionLineItem, Value(1)},
        {Data::FillStyle, Data::SequenceOpItem, Value(-1)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Data::GetInstance().GetBasicSetting(c.property, c.item), c.value) << c.property << " " << c.item;

    // The record keeps the shipped values where the basic settings differ.
    const fbdformat::FbdRecord& style = Data::GetInstance().GetSchemeProperties();
    // The settings give white for this text colour, and for the next field 204 where the record
    // has 0.
    EXPECT_EQ(style.GetInt(FbdField::FBDFunctionTextColor), Rgb(175, 60, 255));
    EXPECT_EQ(style.GetInt(FbdField::FBDVariableDATextLang), 0);
    // A property that an item does not have gives an empty result, not a zero. Item 23 has no
    // width, and a connection line has a LineWidth but no Width.
    EXPECT_FALSE(Data::GetInstance().GetBasicSetting(Data::Width, 23));
    EXPECT_FALSE(Data::GetInstance().GetBasicSetting(Data::Width, Data::ConnectionLineItem));
}

} // namespace
