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
};

// Each key goes through the correction at once, as the user sees it.
TEST(FilteredEditsTest, NumberFieldsCorrectEachKey) {
    const TypingCase cases[] = {
        {2, 10, {}, "1", "2"},
        {2, 10, {}, "11", "10"},
        {3, 100000, {0}, "1", "3"},
        {3, 100000, {0}, "0", "0"},
        {3, 100000, {0}, "999999", "100000"},
        {1, 2592000000u, {}, "9999999999", "2592000000"},
    };
    for (const TypingCase& c : cases) {
        CEditNumber field;
        field.SetRange(c.minimum, c.maximum, c.exceptions);
        QTest::keyClicks(&field, c.typed);
        EXPECT_EQ(field.text().toStdString(), c.shown) << c.typed;
        EXPECT_TRUE(field.IsModified());
    }
}

TEST(FilteredEditsTest, SetTextsAreCorrectedToo) {
    CEditNumber points;
    points.SetRange(3, 100000, {0});
    points.setText("007");
    EXPECT_EQ(points.text(), "7");
    points.setText("");
    EXPECT_EQ(points.text(), "0");
    points.SetEmptyAllowed(true);
    points.setText("");
    EXPECT_EQ(points.text(), "");
    EXPECT_EQ(points.maxLength(), 7);
}

TEST(FilteredEditsTest, RealFieldShowsSixDecimalsAndKeepsTheCaret) {
    CEditFloat aperture;
    aperture.SetRange(0.0001, 3.4028235e38, {0});
    QTest::keyClicks(&aperture, "5");
    EXPECT_EQ(aperture.text(), "5.000000");
    EXPECT_EQ(aperture.cursorPosition(), 1);
}

TEST(FilteredEditsTest, RangeFieldAdmitsDigitsCommasAndDashes) {
    ui::ScriptedMessageService messages;
    ui::SetMessageService(&messages);
    CEditRegion range;
    range.setText("1-5,7");
    EXPECT_TRUE(range.Validate());
    range.setText("1 - 5");
    EXPECT_FALSE(range.Validate());
    ui::SetMessageService(nullptr);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Указан неверный диапазон!");
    EXPECT_EQ(messages.shown[0].caption, "Ошибка!");
}

} // namespace
} // namespace curvesheet
