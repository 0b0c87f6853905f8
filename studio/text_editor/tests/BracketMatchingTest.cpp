#include "studio/text_editor/BracketMatching.h"

#include <gtest/gtest.h>

namespace studio {

namespace {

struct BracketCase {
    const char* text;
    int caret;
    int target;
};

TEST(BracketMatchingTest, TheCaretGoesToThePartner) {
    const BracketCase cases[] = {
        {"f(a[1])", 6, 1},      // on a closing bracket: back to its opening one
        {"f(a[1])", 2, 6},      // inside: to the end of the enclosing pair
        {"f(a[1])", 3, 5},      // on an opening bracket: to its partner
        {"f(\"(\", x)", 8, 1},  // a bracket inside a string does not count, backwards
        {"f(\")\", x)", 1, 8},  // nor forwards
        {"(a : )\nb)", 0, 8},   // nor one in a comment
        {"(\n\"x)\" y)", 8, 0}, // a string on the line above the start is passed over
        {"(a : (\nb)", 8, 0},   // a comment on the line above too
        {"a b)", 0, 3},         // no enclosing pair: the next closing bracket
        {"abc", 1, -1},         // no bracket at all
        {"(abc", 2, 0},         // no partner: to the enclosing bracket
        {")", 0, 0},            // a closing bracket without partner stays
        {"(x)", 10, 0},         // a caret past the end is on the last byte
        {"", 0, -1},
    };
    for (const BracketCase& fixture : cases) {
        EXPECT_EQ(FindMatchingBracket(fixture.text, fixture.caret), fixture.target)
            << fixture.text << " @" << fixture.caret;
    }
}

} // namespace

} // namespace studio
