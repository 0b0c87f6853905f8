/*
 * Opens the grid's text editor over a made-up cell of a plain window and checks what it accepts
 * and what it reports on ending. A fixture collects each reported end in a list and routes
 * messages to a scripted service, so refused pastes can be counted. Two table-driven suites cover
 * typing and pasting, and the single tests cover focus, Alt, selection and growth. The window has
 * to be active first, because editing ends when the focus is lost.
 */
#include "platform/ui/grid/CInPlaceEdit.h"

#include "platform/ui/MessageService.h"
#include "platform/ui/grid/GridClipboardText.h"
#include "platform/ui/grid/GridTypes.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace ui {

namespace {

// Types each character as a key press carrying it, Cyrillic ones too.
void TypeKeys(QWidget* widget, const QString& keys) {
    for (const QChar c : keys) {
        // The key code stays unknown and only the text carries the character, so letters without a
        // key code of their own can be sent the same way.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// A window standing in for the grid, with an editor over one of its cells.
class EditorWindow : public ::testing::Test {
protected:
    void SetUp() override {
        SetMessageService(&messages);
        window.resize(300, 120);
        // Lets the window take the focus itself, which the test of focus loss uses to pull it away
        // from the editor.
        window.setFocusPolicy(Qt::StrongFocus);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // The service is a member of the fixture and must not stay registered once the fixture is
    // gone.
    void TearDown() override { SetMessageService(nullptr); }

    CInPlaceEdit* Open(int mode, const QString& cellText, EditStart start, char32_t typed = 0) {
        auto* editor = new CInPlaceEdit(&window, cellRect, 2, 3, cellText, mode, reserved);
        // Connected before the first input is given, so an end caused by that input would be
        // recorded as well.
        QObject::connect(editor, &CInPlaceEdit::EditEnded, [this](const GridDispInfo& info) { ended.push_back(info); });
        editor->SetInitialInput(start, typed);
        return editor;
    }

    const QRect cellRect{10, 10, 60, 20};
    // One list of words and one of two-letter prefixes, in lower case; the paste cases compare
    // against them.
    const ReservedNameList reserved{{"программа", "алгоблок"}, {"ва"}};
    QWidget window;
    ScriptedMessageService messages;
    std::vector<GridDispInfo> ended;
};

struct ScriptCase {
    const char* name;
    int mode;
    QString cellText;
    EditStart start;
    char32_t typed;
    // Typed one character after the other, then the ending key.
    QString keys;
    Qt::Key endKey;
    Qt::KeyboardModifiers endModifiers;
    std::string text;
    unsigned lastKey;
};

class EditInPlace : public EditorWindow, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(EditInPlace, EndsWithTheTextAndTheKey) {
    const ScriptCase& c = GetParam();
    // The pointer clears itself when the editor is deleted, which the end of the test relies on.
    QPointer<CInPlaceEdit> editor = Open(c.mode, c.cellText, c.start, c.typed);
    TypeKeys(editor, c.keys);
    QTest::keyClick(editor, c.endKey, c.endModifiers);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].text, c.text);
    EXPECT_EQ(ended[0].lastKey, c.lastKey);
    EXPECT_EQ(ended[0].row, 2);
    EXPECT_EQ(ended[0].col, 3);
    // Closing moves the focus and so ends the editing again; the grid hears of it once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor.isNull());
    EXPECT_EQ(ended.size(), 1u);
}

// In the digits case 3276 takes the 7, giving 32767, and refuses the 8, which would make 327678.
// In the name case a digit is refused while it would come first, so the opening 1 and the next one
// are dropped, ж, _ and 1 stay, and the space and the minus are refused. In the number case a
// second minus, a second point and the e are refused, leaving -1.23. Ё is not accepted in a name
// although ж is. Escape gives back the cell's text even when a typed character had already
// replaced it.
INSTANTIATE_TEST_SUITE_P(
    Scripts, EditInPlace,
    ::testing::Values(ScriptCase{"DigitsUpTo32767", EditDigits, "3276", EditStart::Mouse, 0, "78", Qt::Key_Return,
                                 Qt::NoModifier, "32767", VK_RETURN},
                      ScriptCase{"LetterRefusedAsFirstDigit", EditDigits, "12", EditStart::TypedCharacter, U'a', "7",
                                 Qt::Key_Return, Qt::NoModifier, "7", VK_RETURN},
                      ScriptCase{"TypedDigitReplacesTheText", EditDigits, "12", EditStart::TypedCharacter, U'7', "",
                                 Qt::Key_Return, Qt::NoModifier, "7", VK_RETURN},
                      ScriptCase{"NameWithoutLeadingDigit", EditIdentifier, "", EditStart::TypedCharacter, U'1',
                                 "1ж_1 -", Qt::Key_Return, Qt::NoModifier, "ж_1", VK_RETURN},
                      ScriptCase{"NumberRules", EditNumber, "", EditStart::TypedCharacter, U'-', "-1.2.3e",
                                 Qt::Key_Return, Qt::NoModifier, "-1.23", VK_RETURN},
                      ScriptCase{"EscapeRestores", EditAny, "abc", EditStart::Mouse, 0, "xyz", Qt::Key_Escape,
                                 Qt::NoModifier, "abc", VK_ESCAPE},
                      ScriptCase{"EscapeAfterTypingRestores", EditAny, "abc", EditStart::TypedCharacter, U'q', "",
                                 Qt::Key_Escape, Qt::NoModifier, "abc", VK_ESCAPE},
                      ScriptCase{"CtrlDownHandsTheKeyOn", EditNoQuote, "ab", EditStart::ReturnKey, 0, "c\"",
                                 Qt::Key_Down, Qt::ControlModifier, "abc", VK_DOWN},
                      ScriptCase{"CtrlPageUpHandsTheKeyOn", EditAny, "", EditStart::Mouse, 0, "x", Qt::Key_PageUp,
                                 Qt::ControlModifier, "x", VK_PRIOR},
                      ScriptCase{"CyrillicName", EditIdentifier, "", EditStart::Mouse, 0, "Ёжик", Qt::Key_Return,
                                 Qt::NoModifier, "жик", VK_RETURN}),
    [](const ::testing::TestParamInfo<ScriptCase>& info) { return info.param.name; });

TEST_F(EditorWindow, TabEndsNothingAndFocusLossKeepsTheText) {
    CInPlaceEdit* editor = Open(EditAny, "a", EditStart::Mouse);
    // Tab is swallowed: it neither ends the edit nor moves the focus on to another widget.
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_TRUE(ended.empty());
    EXPECT_TRUE(editor->hasFocus());
    TypeKeys(editor, "b");
    // Losing the focus ends the edit at once and keeps what was typed; the special key value says
    // that no key did it.
    window.setFocus();
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].text, "ab");
    EXPECT_EQ(ended[0].lastKey, NoEndKey);
}

TEST_F(EditorWindow, CharactersTypedWithAltAreNotTyped) {
    CInPlaceEdit* editor = Open(EditAny, "a", EditStart::Mouse);
    QTest::keyClick(editor, Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(editor->text(), "a");
}

TEST_F(EditorWindow, TheSelectionDecidesWhatTheKeyReplaces) {
    CInPlaceEdit* editor = Open(EditNumber, "-5", EditStart::Mouse);
    // In front of the existing minus neither a second minus nor a digit is accepted, so both keys
    // leave -5 as it is.
    editor->setCursorPosition(0);
    TypeKeys(editor, "-7");
    EXPECT_EQ(editor->text(), "-5");
    // With the minus selected the new one takes its place, so the result has only one and is
    // accepted. A check that overlooked the selection would refuse it.
    editor->setSelection(0, 1);
    TypeKeys(editor, "-");
    EXPECT_EQ(editor->text(), "-5");
    editor->selectAll();
    TypeKeys(editor, "8");
    EXPECT_EQ(editor->text(), "8");
}

TEST_F(EditorWindow, TheEditorGrowsWithItsTextUpToTheWindowsEdge) {
    CInPlaceEdit* editor = Open(EditAny, "", EditStart::Mouse);
    TypeKeys(editor, "a rather long text that no cell of sixty pixels shows whole");
    // Only the right edge moves. It stops at the window's last pixel column, so the left side
    // stays on the cell.
    EXPECT_EQ(editor->geometry().left(), cellRect.left());
    EXPECT_EQ(editor->geometry().right(), window.rect().right());
}

struct PasteCase {
    const char* name;
    int mode;
    QString text;
    QString clipboard;
    QString result;
    bool refused;
};

class EditorPaste : public EditorWindow, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(EditorPaste, TestsTheTextFollowedByTheClipboard) {
    const PasteCase& c = GetParam();
    // Filled before the paste key is sent, since the editor reads the clipboard at that moment.
    QApplication::clipboard()->setText(c.clipboard);
    CInPlaceEdit* editor = Open(c.mode, c.text, EditStart::Mouse);
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor->text(), c.result);
    // A refused paste shows exactly one message and leaves the text alone; an accepted one shows
    // none.
    ASSERT_EQ(messages.shown.size(), c.refused ? 1u : 0u);
    if (c.refused) {
        EXPECT_EQ(messages.shown[0].text, RefusedPasteMessage);
    }
}

// What is tested is the whole text after pasting, not the clipboard alone: ва followed by 12 is
// refused like ва12 in one piece, and 3 followed by 2768 makes 32768, one more than allowed. The
// key word is found despite its capital letter. A tab becomes a space, and of several lines only
// the first is taken, so 1 and 2 give 12.
INSTANTIATE_TEST_SUITE_P(Pastes, EditorPaste,
                         ::testing::Values(PasteCase{"ReservedPrefixAndDigits", EditIdentifier, "", "ва12", "", true},
                                           PasteCase{"DigitsAfterAPrefix", EditIdentifier, "ва", "12", "ва", true},
                                           PasteCase{"KeyWordOfTheStore", EditIdentifier, "", "Алгоблок", "", true},
                                           PasteCase{"Name", EditIdentifier, "x", "_1", "x_1", false},
                                           PasteCase{"TabsBecomeSpaces", EditAny, "", "a\tb", "a b", false},
                                           PasteCase{"OneLineOnly", EditDigits, "1", "2\r\n3", "12", false},
                                           PasteCase{"SizeTooLarge", EditDigits, "3", "2768", "3", true},
                                           PasteCase{"SecondMinus", EditNumber, "-1", "-", "-1", true},
                                           PasteCase{"Quote", EditNoQuote, "a", "\"", "a", true}),
                         [](const ::testing::TestParamInfo<PasteCase>& info) { return info.param.name; });

} // namespace

} // namespace ui
