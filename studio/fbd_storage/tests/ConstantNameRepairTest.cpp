/*
 * Checks how invalid constant names of an older scheme become valid and free ones, first through
 * Propose and IsValid alone, then through whole runs over a version 4 scheme in memory. The
 * fixture installs a scripted message service: a test queues its answers before Run and afterwards
 * compares the names, the element texts and the questions recorded. A name may have 63 characters,
 * so the cases at the limit are built from 62 letters and one more character.
 */
#include "studio/fbd_storage/ConstantNameRepair.h"

#include "fbdformat/FbdOldTableDefinitions.h"
#include "fbdformat/FbdSchemeFile.h"
#include "platform/ui/MessageService.h"
#include "platform/win/CodePage.h"
#include "studio/fbd_storage/SchemeOpenerErrors.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using fbdformat::FbdField;

namespace studio::testing {
namespace {

using fbdformat::FbdRecord;
using ui::NameReplaceChoice;

struct ProposalCase {
    std::string name;
    std::string proposal;
};

// Characters that cannot stay become "_", and a leading digit gets "_" in front, so "1Ёж" turns
// into "_1_ж". A name that needs no change, such as "_10", comes back as it was.
TEST(ConstantNameRepairTest, ProposesAnIdentifierForEachName) {
    const std::string a62(62, 'a');
    const ProposalCase cases[] = {
        {"10", "_10"},
        {"a-b", "a_b"},
        {"#x", "_x"},
        {"_10", "_10"},
        // Ё and ё are letters to the validity test but not to the making of a proposal.
        {"1Ёж", "_1_ж"},
        {"Ёж", "_ж"},
        {"a b.c", "a_b_c"},
        {"", "_"},
        // A leading "_" makes the name one longer than its field holds: it is cut back.
        {"1" + a62, "_1" + a62.substr(1)},
    };
    for (const ProposalCase& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(ConstantNameRepair::Propose(test.name), test.proposal);
        // A proposal that the validity test refused would repair nothing, so each one is passed
        // through it as well.
        EXPECT_TRUE(ConstantNameRepair::IsValid(ConstantNameRepair::Propose(test.name)));
    }
}

TEST(ConstantNameRepairTest, AValidNameIsAnIdentifierThatFitsItsField) {
    EXPECT_TRUE(ConstantNameRepair::IsValid("Ёж"));
    EXPECT_TRUE(ConstantNameRepair::IsValid("_10"));
    EXPECT_TRUE(ConstantNameRepair::IsValid(std::string(63, 'a')));
    // 63 of these letters take 126 bytes in UTF-8, so a limit counted in bytes would already
    // refuse the name.
    std::string cyrillic;
    for (int i = 0; i < 63; ++i)
        cyrillic += "ж";
    // Measured in characters of the file, not in bytes of UTF-8.
    EXPECT_TRUE(ConstantNameRepair::IsValid(cyrillic));
    EXPECT_FALSE(ConstantNameRepair::IsValid(cyrillic + "ж"));
    EXPECT_FALSE(ConstantNameRepair::IsValid(std::string(64, 'a')));
    EXPECT_FALSE(ConstantNameRepair::IsValid("10"));
    EXPECT_FALSE(ConstantNameRepair::IsValid("a-b"));
    EXPECT_FALSE(ConstantNameRepair::IsValid(""));
}

// A scheme of version 4 in memory with its dictionary of constants and the constant elements that show them.
class ConstantNameRepairRunTest : public ::testing::Test {
protected:
    ConstantNameRepairRunTest() : scheme(4) { ui::SetMessageService(&messages); }
    // The service is global and points at a member of this fixture, so it is taken back before
    // that member is destroyed.
    ~ConstantNameRepairRunTest() override { ui::SetMessageService(nullptr); }

    void AddConstants(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            // The reference holds only until the next emplace_back, which may move the records;
            // each constant is therefore filled before another is added.
            FbdRecord& constant = scheme.Records(fbdformat::FbdDictionaryConstantKind)
                                      .emplace_back(fbdformat::OldSchemeTable(4, fbdformat::FbdDictionaryConstantKind));
            constant.SetText(FbdField::FBDDictName, name);
            constant.SetText(FbdField::FBDDictType, "INT");
            constant.SetText(FbdField::FBDDictValue, "5");
        }
    }
    void AddElement(const std::string& text) {
        scheme.Records(fbdformat::FbdConstantKind)
            .emplace_back(fbdformat::OldSchemeTable(4, fbdformat::FbdConstantKind))
            .SetText(FbdField::FBDText, text);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const FbdRecord& constant : scheme.Records(fbdformat::FbdDictionaryConstantKind))
            names.push_back(constant.GetText(FbdField::FBDDictName));
        return names;
    }
    std::vector<std::string> ElementTexts() const {
        std::vector<std::string> texts;
        for (const FbdRecord& element : scheme.Records(fbdformat::FbdConstantKind))
            texts.push_back(element.GetText(FbdField::FBDText));
        return texts;
    }
    std::vector<std::string> Proposals() const {
        std::vector<std::string> proposals;
        for (const auto& asked : messages.nameReplaceAsked)
            proposals.push_back(asked.proposal);
        return proposals;
    }
    // The flag goes through a member because the repair can set it: tests read replaceAll_ after
    // the run to see whether the user's choice came back.
    void Run(bool replaceAll = false) {
        replaceAll_ = replaceAll;
        ConstantNameRepair(scheme, "C:\\Проект\\scheme.dfb").Run(replaceAll_);
    }

    OldSchemeRecords scheme;
    ui::ScriptedMessageService messages;
    bool replaceAll_ = false;
};

// "10" would become "_10", but the second constant already has that name, so another "_" is
// appended to give "_10_". With the flag set beforehand no question is asked.
TEST_F(ConstantNameRepairRunTest, ReplaceAllGivesEachInvalidNameItsFreeProposal) {
    AddConstants({"10", "_10", "a-b", "#x", "1Ёж", "Ok"});
    Run(true);
    EXPECT_EQ(Names(), (std::vector<std::string>{"_10_", "_10", "a_b", "_x", "_1_ж", "Ok"}));
    EXPECT_TRUE(messages.nameReplaceAsked.empty());
}

// Elements are matched to their constant without regard to case: "A-B" follows "a-b" to "Speed".
// One question covers the constant and both of its elements, while "K" and the constant's value
// stay untouched.
TEST_F(ConstantNameRepairRunTest, ReplaceGivesTheConstantAndItsElementsTheNewName) {
    AddConstants({"a-b", "K"});
    AddElement("A-B");
    AddElement("a-b");
    AddElement("K");
    messages.nameReplaceAnswers = {{NameReplaceChoice::Replace, "Speed"}};
    Run();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Speed", "K"}));
    EXPECT_EQ(ElementTexts(), (std::vector<std::string>{"Speed", "Speed", "K"}));
    EXPECT_EQ(scheme.Records(fbdformat::FbdDictionaryConstantKind)[0].GetText(FbdField::FBDDictValue), "5");
    ASSERT_EQ(messages.nameReplaceAsked.size(), 1U);
    EXPECT_EQ(messages.nameReplaceAsked[0].name, "a-b");
    EXPECT_EQ(messages.nameReplaceAsked[0].location, "C:\\Проект\\scheme.dfb");
    EXPECT_EQ(messages.nameReplaceAsked[0].proposal, "a_b");
    EXPECT_FALSE(replaceAll_);
}

// "1x" is no identifier, so the same proposal "_10" is shown again. "k" is valid but differs from
// the constant "K" only in case, so it counts as taken and the next proposal grows to "_10_".
// "Ten" is then accepted.
TEST_F(ConstantNameRepairRunTest, AnInvalidNameAsksAgainAndATakenOneWithALongerProposal) {
    AddConstants({"10", "K"});
    messages.nameReplaceAnswers = {
        {NameReplaceChoice::Replace, "1x"}, {NameReplaceChoice::Replace, "k"}, {NameReplaceChoice::Replace, "Ten"}};
    Run();
    EXPECT_EQ(Proposals(), (std::vector<std::string>{"_10", "_10", "_10_"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ten", "K"}));
}

// The second answer comes at "#x" and carries no name, so "#x" and "10" get their own proposals
// without a third question. "Ab", chosen before it, is kept.
TEST_F(ConstantNameRepairRunTest, ReplaceAllRepairsEveryNameFromTheFirstWithoutAskingAgain) {
    AddConstants({"a-b", "#x", "10"});
    messages.nameReplaceAnswers = {{NameReplaceChoice::Replace, "Ab"}, {NameReplaceChoice::ReplaceAll, ""}};
    Run();
    EXPECT_EQ(messages.nameReplaceAsked.size(), 2U);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ab", "_x", "_10"}));
    // The choice outlives the run, so a caller can pass it on to the next scheme.
    EXPECT_TRUE(replaceAll_);
}

TEST_F(ConstantNameRepairRunTest, CancelStopsTheConversion) {
    AddConstants({"a-b", "#x"});
    messages.nameReplaceAnswers = {{NameReplaceChoice::Cancel, ""}};
    try {
        Run();
        FAIL() << "not stopped";
    } catch (const ProjectConversionBreak& stop) {
        EXPECT_EQ(stop.Value(), 1);
    }
    // The exception ends the run at the first name, so "#x" is never asked about.
    EXPECT_EQ(messages.nameReplaceAsked.size(), 1U);
}

// "Ёмкость" matters here: Propose would replace its first letter, so a repair that compared names
// with their proposals instead of testing validity would change it.
TEST_F(ConstantNameRepairRunTest, ValidNamesAskNothing) {
    AddConstants({"Pi", "_E", "Ёмкость"});
    Run();
    EXPECT_TRUE(messages.nameReplaceAsked.empty());
    EXPECT_EQ(Names(), (std::vector<std::string>{"Pi", "_E", "Ёмкость"}));
}

// Names that fill their field: a proposal that is taken can grow no longer, and one with "_" put in front would
// not fit. Each still ends with a free name that fits.
TEST_F(ConstantNameRepairRunTest, NamesThatFillTheirFieldEndFreeAndFitting) {
    const std::string a62(62, 'a');
    AddConstants({"_" + a62, "#" + a62, "-" + a62, "1" + a62});
    Run(true);
    const std::vector<std::string> names = Names();
    // This name has 63 characters and is valid, so it stays and blocks the proposal of the next
    // two. They are cut to "_" and 60 letters, 61 characters, which leaves room for "_1" and "_2".
    // The last name collides with none of them and only loses its final letter to the added "_".
    EXPECT_EQ(names[0], "_" + a62);
    EXPECT_EQ(names[1], "_" + a62.substr(0, 60) + "_1");
    EXPECT_EQ(names[2], "_" + a62.substr(0, 60) + "_2");
    EXPECT_EQ(names[3], "_1" + a62.substr(1));
    for (const std::string& name : names)
        EXPECT_EQ(name.size(), 63U);
}

// The first proposal in the dialog is shown even though another constant has that name. Only when
// the user accepts it is it found taken, and the question returns with the numbered form, again 63
// characters long.
TEST_F(ConstantNameRepairRunTest, ATakenProposalThatFillsItsFieldIsNumberedInTheDialog) {
    const std::string a62(62, 'a');
    AddConstants({"_" + a62, "#" + a62});
    messages.nameReplaceAnswers = {{NameReplaceChoice::Replace, "_" + a62}, {NameReplaceChoice::Replace, "Long"}};
    Run();
    EXPECT_EQ(Proposals(), (std::vector<std::string>{"_" + a62, "_" + a62.substr(0, 60) + "_1"}));
    EXPECT_EQ(Names()[1], "Long");
}

} // namespace
} // namespace studio::testing
