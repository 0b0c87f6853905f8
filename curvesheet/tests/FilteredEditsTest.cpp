/*
 * Drives the edit widgets with real key events and with setText, and checks that both ways pass
 * through the field rules. It then follows a value to the moment it is applied, where a bad one
 * must bring up a message. Messages go to a scripted service that records them; it is installed
 * through a global pointer, so a test sets it before the first check and clears it before its
 * local service dies.
 */
#include "curvesheet/ui/FilteredEdits.h"

#include "platform/ui/MessageService.h"

#include <QTest>
#include <gtest/gtest.h>

namespace curvesheet {
namespace {

struct TypingCase {
    std::uint32_t minimum;
    std::uint32_t maximum;
    std::vector<std::uint32_t> exceptions;
    const char* typed;
    const char* shown;
    const char* reason;
};

// Each key goes through the field's rule at once, as the user sees it: a refused key leaves the text as it was
// and says why.
TEST(FilteredEditsTest, NumberFieldsRefuseKeysThatMakeNoValidValue) {
    // The rule sees each prefix in turn. With a maximum of 100000, "999999" is accepted up to
    // 99999 and loses its sixth key; with 2 to 10, "11" keeps its first 1, which stands below the
    // minimum, and loses the second. In "10" the first key leaves a reason and the second clears
    // it.
    const TypingCase cases[] = {
        {2, 10, {}, "1", "1", "Значение не может быть меньше 2."},
        {2, 10, {}, "10", "10", ""},
        {2, 10, {}, "11", "1", "Значение не может быть больше 10."},
        {3, 100000, {0}, "0", "0", ""},
        {3, 100000, {0}, "999999", "99999", "Значение не может быть больше 100000."},
        {1, 2592000000u, {}, "9999999999", "999999999", "Значение не может быть больше 2592000000."},
        {1, 32767, {}, "99999999", "9999", "Значение не может быть больше 32767."},
        {1, 32767, {}, "12abc", "12", "Допустимы только цифры."},
    };
    for (const TypingCase& c : cases) {
        CEditNumber field;
        field.SetRange(c.minimum, c.maximum, c.exceptions);
        QTest::keyClicks(&field, c.typed);
        EXPECT_EQ(field.text().toStdString(), c.shown) << c.typed;
        EXPECT_EQ(field.LastReason(), c.reason) << c.typed;
        EXPECT_TRUE(field.IsModified());
    }
}

TEST(FilteredEditsTest, SetTextsAreCheckedToo) {
    CEditNumber points;
    points.SetRange(3, 100000, {0});
    points.setText("007");
    EXPECT_EQ(points.text(), "7");
    points.setText("");
    EXPECT_EQ(points.text(), "0");
    points.SetEmptyAllowed(true);
    points.setText("");
    EXPECT_EQ(points.text(), "");
    // Six digits of 100000 and the one spare character.
    EXPECT_EQ(points.maxLength(), 7);
}

// A value left below the minimum is not applied: the dialog names the reason and puts the focus on the field.
TEST(FilteredEditsTest, AValueBelowTheMinimumIsRefusedWhenApplied) {
    ui::ScriptedMessageService messages;
    ui::SetMessageService(&messages);
    CEditNumber files;
    files.SetRange(2, 10);
    files.setText("1");
    EXPECT_EQ(files.Problem(), "Значение не может быть меньше 2.");
    // setText clears the modified flag of a Qt line edit, so the check passes although Problem
    // still names the reason.
    EXPECT_TRUE(files.CheckBeforeApply()) << "a value the user did not type is not the user's to mend";
    files.setText("5");
    // With the 5 selected, the typed 1 replaces it, and the same bad value now counts as the
    // user's own.
    files.selectAll();
    QTest::keyClicks(&files, "1");
    EXPECT_EQ(files.Problem(), "Значение не может быть меньше 2.");
    EXPECT_FALSE(files.CheckBeforeApply());
    EXPECT_EQ(files.selectedText(), "1") << "the refused value is selected, to be typed over";
    QTest::keyClicks(&files, "10");
    EXPECT_TRUE(files.Problem().empty());
    EXPECT_TRUE(files.CheckBeforeApply());
    // Cleared ahead of the assertions, because a failed ASSERT leaves the test at once and the
    // pointer would outlive the service.
    ui::SetMessageService(nullptr);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Значение не может быть меньше 2.");
}

TEST(FilteredEditsTest, RealFieldShowsSixDecimalsKeepsTheCaretAndRefusesLetters) {
    CEditFloat aperture;
    aperture.SetRange(0.0001, 3.4028235e38, {0});
    QTest::keyClicks(&aperture, "5");
    EXPECT_EQ(aperture.text(), "5.000000");
    // The caret stays behind the typed digit, not after the added zeros, so typing can go on where
    // it was.
    EXPECT_EQ(aperture.cursorPosition(), 1);
    QTest::keyClicks(&aperture, "a");
    EXPECT_EQ(aperture.text(), "5.000000");
    EXPECT_EQ(aperture.cursorPosition(), 1);
    EXPECT_EQ(aperture.LastReason(), "Допустимо только число, например 0.5.");

    CEditFloat empty;
    empty.SetRange(0.0001, 3.4028235e38, {0});
    QTest::keyClicks(&empty, "abc");
    // A refusal restores the earlier text, here nothing; it does not fill in 0.000000 as the rule
    // does for an empty text.
    EXPECT_EQ(empty.text(), "");
    EXPECT_EQ(empty.LastReason(), "Допустимо только число, например 0.5.");
}

TEST(FilteredEditsTest, RangeFieldAdmitsDigitsCommasAndDashes) {
    ui::ScriptedMessageService messages;
    ui::SetMessageService(&messages);
    CEditRegion range;
    range.setText("1-5,7");
    EXPECT_TRUE(range.Validate());
    // The blanks make it invalid. setText takes it all the same, and Validate is what reports it.
    range.setText("1 - 5");
    EXPECT_FALSE(range.Validate());
    ui::SetMessageService(nullptr);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Указан неверный диапазон!");
    EXPECT_EQ(messages.shown[0].caption, "Ошибка!");
}

} // namespace
} // namespace curvesheet
