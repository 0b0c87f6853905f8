/*
 * Checks how the text of a watched variable is split into kind, type code, name, number, attribute
 * and index. One table of texts drives the parser and every field of the result is compared, for
 * refused texts too; a second test checks that a refusal leaves an already filled reference alone.
 */
#include "common/VariableReference.h"

#include <gtest/gtest.h>

namespace common {

namespace {

struct ParseCase {
    const char* text;
    bool accepted;
    int kind, typeCode;
    const char* name;
    // An attribute of -1 means that none was written, in the kinds that can have one (1 and 7);
    // the other kinds expect 0.
    int number, attribute, index;
    const char* indexName;
};

TEST(VariableReferenceTest, Names) {
    // Two letters count as a type only when a number or a bracket follows: "пв7" is typed, "вал"
    // and "пвx" are plain names, and "пв" alone is refused. Names come back in lower case. The
    // attribute letter may be Latin or Cyrillic, which is why "ва12.a5" seems to appear twice.
    // Text after a numeric index is ignored, as in "x[3]+1", but "ва[k]x" is refused.
    const ParseCase cases[] = {
        {"ВА12", true, 1, 512, "", 12, -1, 0, ""},
        {"ва12.a5", true, 1, 512, "", 12, 5, 0, ""},
        {"ва12.а5", true, 1, 512, "", 12, 5, 0, ""},
        {"рв3", true, 1, 1536, "", 3, -1, 0, ""},
        {"дв4.а1", true, 1, 1024, "", 4, 1, 0, ""},
        {"пв7", true, 2, 160, "", 7, 0, 0, ""},
        {"тч2", true, 2, 242, "", 2, 0, 0, ""},
        {"пл15", true, 2, 161, "", 15, 0, 0, ""},
        {"п", true, 3, 0, "п", 0, 0, 0, ""},
        {"Насос_1", true, 3, 0, "насос_1", 0, 0, 0, ""},
        {"Счётчик", true, 3, 0, "счётчик", 0, 0, 0, ""},
        {"ЁМКОСТЬ[Ёж]", true, 5, 0, "ёмкость", 0, 0, 0, "ёж"},
        {"вал", true, 3, 0, "вал", 0, 0, 0, ""},
        {"пвx", true, 3, 0, "пвx", 0, 0, 0, ""},
        {"x[3]", true, 4, 0, "x", 0, 0, 3, ""},
        {"x[3]+1", true, 4, 0, "x", 0, 0, 3, ""},
        {"п[2]", true, 4, 0, "п", 0, 0, 2, ""},
        {"x[i]", true, 5, 0, "x", 0, 0, 0, "i"},
        {"пц[k]", true, 6, 162, "пц", 0, 0, 0, "k"},
        {"ва[k].a2", true, 7, 512, "ва", 0, 2, 0, "k"},
        {"ав[k]", true, 7, 1280, "ав", 0, -1, 0, "k"},
        {"пв", false, 0, 0, "", 0, 0, 0, ""},
        {"ва", false, 0, 0, "", 0, 0, 0, ""},
        {"1x", false, 0, 0, "", 0, 0, 0, ""},
        {"x[", false, 0, 0, "", 0, 0, 0, ""},
        {"x[3", false, 0, 0, "", 0, 0, 0, ""},
        {"ва12.", false, 0, 0, "", 0, 0, 0, ""},
        {"ва12.b1", false, 0, 0, "", 0, 0, 0, ""},
        {"пв7x", false, 0, 0, "", 0, 0, 0, ""},
        {"ва[k]x", false, 0, 0, "", 0, 0, 0, ""},
        {"", false, 0, 0, "", 0, 0, 0, ""},
    };
    for (const ParseCase& c : cases) {
        // A new reference for each case, so that refused texts are compared with the default
        // values and not with the previous result.
        VariableReference reference;
        EXPECT_EQ(ParseWatchVariableName(c.text, reference), c.accepted) << c.text;
        EXPECT_EQ(reference.kind, c.kind) << c.text;
        EXPECT_EQ(reference.typeCode, c.typeCode) << c.text;
        EXPECT_EQ(reference.name, c.name) << c.text;
        EXPECT_EQ(reference.number, c.number) << c.text;
        EXPECT_EQ(reference.attribute, c.attribute) << c.text;
        EXPECT_EQ(reference.index, c.index) << c.text;
        EXPECT_EQ(reference.indexName, c.indexName) << c.text;
    }
}

TEST(VariableReferenceTest, RefusedTextLeavesTheReference) {
    VariableReference reference;
    reference.kind = 3;
    reference.name = "прежнее";
    EXPECT_FALSE(ParseWatchVariableName("пв", reference));
    EXPECT_EQ(reference.kind, 3);
    EXPECT_EQ(reference.name, "прежнее");
}

} // namespace

} // namespace common
