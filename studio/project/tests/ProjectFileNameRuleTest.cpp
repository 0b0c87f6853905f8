/*
 * Runs IsValidProjectFileName over a table of names, extensions included, and compares the answer
 * for each with the one expected.
 */
#include "studio/project/ProjectFileNameRule.h"

#include <gtest/gtest.h>

namespace studio {

namespace {

struct NameCase {
    const char* name;
    bool valid;
};

class ProjectFileNameRuleTest : public testing::TestWithParam<NameCase> {};

TEST_P(ProjectFileNameRuleTest, LettersDigitsAndUnderscoreWithoutADigitFirst) {
    EXPECT_EQ(IsValidProjectFileName(GetParam().name), GetParam().valid) << GetParam().name;
}

// Position matters as well as the character: "prog1.dfb" passes where "1prog.dfb" does not, and a
// dot is accepted inside "a.b.dfb" but not at the start of ".hidden.dfb".
INSTANTIATE_TEST_SUITE_P(Names, ProjectFileNameRuleTest,
                         testing::Values(NameCase{"prog1.dfb", true}, NameCase{"1prog.dfb", false},
                                         NameCase{"my prog.dfb", false}, NameCase{"a№.dfb", false},
                                         NameCase{"№a.dfb", false}, NameCase{"_a.lg", true},
                                         NameCase{"Насосная.lg", true}, NameCase{".hidden.dfb", false},
                                         NameCase{"a-b.dfb", false}, NameCase{"a,b.dfb", false},
                                         NameCase{"-a.dfb", false}, NameCase{"a.b.dfb", true},
                                         // A space first is outside the first set; only later ones are refused.
                                         NameCase{" a.dfb", true}));

} // namespace

} // namespace studio
