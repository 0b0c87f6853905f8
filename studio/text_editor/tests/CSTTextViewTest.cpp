/*
 * Tests the text view as a widget: what it paints, when its scroll bars work, and how it passes on
 * a project search and inserts an event reference. Most of the fixture's tests set marks, a
 * selection or text, grab the viewport as an image and compare pixels at places computed from the
 * model's line height and character width. The other tests drive the view directly and look at the
 * buffer, the cursor or a recorded callback.
 */
#include "platform/win/CodePage.h"
#include "studio/shell/ShellServices.h"
#include "studio/shell/dialogs/CDlgFind.h"
#include "studio/text_editor/CSTEditorView.h"
#include "studio/text_editor/CSTTextBuffer.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <gtest/gtest.h>

namespace studio {

namespace {

class TextViewWindowTest : public testing::Test {
protected:
    TextViewWindowTest() {
        view.resize(400, 300);
        buffer.InitNew();
        int endLine = 0;
        int endChar = 0;
        buffer.InsertText(nullptr, 0, 0, "bookmark\r\nbreakpoint\r\ndisabled\r\nexecution\r\nboth\r\n", endLine,
                          endChar, 1);
        view.AttachToBuffer(&buffer);
        view.show();
    }

    // The colour at a margin pixel: x from the margin's left, y from the centre row of the line's mark.
    QColor MarginPixel(const QImage& image, int line, int x, int dy = 0) const {
        const int height = view.Model().GetLineHeight();
        const int y = line * height + (height - 16) / 2 + 9 + dy;
        return image.pixelColor(x, y);
    }

    CSTTextBuffer buffer;
    CSTEditorView view;
};

TEST_F(TextViewWindowTest, TheMarginShowsBookmarksBreakpointsAndTheExecutionLine) {
    view.Model().SetExecutionMark(3, true);
    view.Model().SetExecutionMark(4, true);
    buffer.SetLineFlag(0, CSTTextBuffer::Bookmark, true);
    view.Model().SetBreakpointMark(1, true, true);
    // The last argument false gives the grey mark instead of the red one.
    view.Model().SetBreakpointMark(2, true, false);
    view.Model().SetBreakpointMark(4, true, true);
    const QImage image = view.viewport()->grab().toImage();
    EXPECT_EQ(MarginPixel(image, 0, 5), QColor(0, 250, 250));
    EXPECT_EQ(MarginPixel(image, 1, 8), QColor(240, 0, 0));
    EXPECT_EQ(MarginPixel(image, 2, 8), QColor(190, 190, 190));
    EXPECT_EQ(MarginPixel(image, 3, 13), QColor(255, 255, 102));
    // On a breakpoint line the arrow lies over the red mark.
    EXPECT_EQ(MarginPixel(image, 4, 13), QColor(255, 255, 102));
    // Left of the arrow the red mark must still be visible.
    EXPECT_EQ(MarginPixel(image, 4, 5), QColor(240, 0, 0));
    // A line without marks shows the margin's own colour.
    EXPECT_EQ(MarginPixel(image, 5, 8), view.GetColorByIndex(ColorSelectionMargin));
}

TEST_F(TextViewWindowTest, ASelectedLineBreakShowsOneBlackColumn) {
    view.Model().SetFocused(true);
    view.Model().SetSelection({0, 5}, {0, 6});
    // Replaces the selection above. From the end of "both" to the start of the next line, nothing
    // but the line break is selected.
    view.Model().SetSelection({4, 4}, {0, 5});
    const QImage image = view.viewport()->grab().toImage();
    const int height = view.Model().GetLineHeight();
    const int width = view.Model().GetCharWidth();
    const ClientPoint end = view.Model().TextToClient({4, 4});
    // Samples the middle of the character cell behind the text, then the middle of the next one,
    // which must not be black.
    EXPECT_EQ(image.pixelColor(end.x + width / 2, end.y + height / 2), QColor(0, 0, 0));
    EXPECT_NE(image.pixelColor(end.x + width + width / 2, end.y + height / 2), QColor(0, 0, 0));
}

TEST_F(TextViewWindowTest, KeywordsAreDrawnBlue) {
    int endLine = 0;
    int endChar = 0;
    buffer.InsertText(nullptr, 5, 0, win::Utf8ToAnsi("  ДЛЯ"), endLine, endChar, 1);
    const QImage image = view.viewport()->grab().toImage();
    const int height = view.Model().GetLineHeight();
    bool blue = false;
    for (int x = view.Model().TextToClient({2, 5}).x; x < view.Model().TextToClient({5, 5}).x; ++x) {
        for (int y = 5 * height; y < 6 * height; ++y) {
            const QColor pixel = image.pixelColor(x, y);
            // One clearly blue pixel is enough, since the shape and smoothing of the letters
            // depend on the font.
            blue = blue || (pixel.blue() > 200 && pixel.red() < 100 && pixel.green() < 100);
        }
    }
    EXPECT_TRUE(blue);
}

TEST(TextViewEmptyTest, AnEmptyTextDisablesBothScrollBars) {
    CSTTextBuffer buffer;
    buffer.InitNew();
    CSTTextView view;
    view.resize(300, 200);
    view.AttachToBuffer(&buffer);
    view.show();
    EXPECT_FALSE(view.verticalScrollBar()->isEnabled());
    EXPECT_FALSE(view.horizontalScrollBar()->isEnabled());
    // Even an empty text has one line.
    EXPECT_EQ(view.Model().GetLineCount(), 1);
}

} // namespace

namespace {

// "В проекте" in the view's find dialog hands the text to the search through the project's files.
TEST_F(TextViewWindowTest, FindInProjectFromTheViewSearchesTheProjectsFiles) {
    std::vector<std::pair<std::string, bool>> searches;
    SetProjectSearch([&searches](const std::string& text, bool wholeWord) { searches.emplace_back(text, wholeWord); });
    // OnEditFind does not return while the modal dialog is open, so the timer is queued beforehand
    // and fires inside the dialog's own event loop.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<CDlgFind*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QLineEdit*>()->setText(QStringLiteral("Уровень"));
        for (QRadioButton* area : dialog->findChildren<QRadioButton*>()) {
            if (area->text() == QStringLiteral("В проекте")) {
                area->setChecked(true);
            }
        }
        dialog->GetFindButton()->click();
    });
    view.OnEditFind();
    // The callback refers to the local searches, so it is taken out before that vector goes away.
    SetProjectSearch({});
    EXPECT_EQ(searches, (std::vector<std::pair<std::string, bool>>{{"Уровень", false}}));
}

TEST(EventReferenceTest, TheReferenceReplacesTheSelectionInOneStep) {
    // The two numbers are followed by two commas plus as many as the third argument says: 2 gives
    // four, 0 gives two.
    EXPECT_EQ(CSTEditorView::EventReferenceText(3, 17, 2), "3,17,,,,");
    EXPECT_EQ(CSTEditorView::EventReferenceText(1, 0, 0), "1,0,,");
    CSTTextBuffer buffer;
    buffer.InitNew();
    int endLine = 0;
    int endChar = 0;
    buffer.InsertText(nullptr, 0, 0, "call(x)", endLine, endChar, 1);
    CSTEditorView view;
    view.AttachToBuffer(&buffer);
    view.Model().SetSelection({5, 0}, {6, 0});
    view.Model().SetCursorPos({6, 0});
    view.InsertEventReference(2, 5, 1);
    EXPECT_EQ(buffer.GetLineChars(0), "call(2,5,,,)");
    // The five bytes of "call(" and the six of "2,5,,," put the cursor at column 11, behind the
    // inserted text.
    EXPECT_EQ(view.Model().GetCursorPos(), (TextPosition{11, 0}));
    // One undo must bring back the "x" as well, so removing the selection and inserting the text
    // belong to the same step.
    view.Model().OnEditUndo();
    EXPECT_EQ(buffer.GetLineChars(0), "call(x)");
    view.Model().SetReadOnly(true);
    view.InsertEventReference(2, 5, 1);
    EXPECT_EQ(buffer.GetLineChars(0), "call(x)");
}

} // namespace

} // namespace studio
