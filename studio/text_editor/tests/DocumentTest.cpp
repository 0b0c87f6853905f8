/*
 * These tests open real files through a document manager that has the text template registered,
 * then drive the resulting document, its view and its window with key events or direct calls. The
 * fixture supplies a temporary folder, a workbook that hosts the windows and a scripted message
 * service that records messages and supplies answers. A typical test writes a file, opens it,
 * changes it and then checks the bytes on disk, the modified state and the manager's list of
 * documents. The workbook has to be registered before a document is opened, and the template added
 * before the manager is asked to open a file.
 */
#include "platform/ui/MessageService.h"
#include "studio/shell/documents/CChildFrame.h"
#include "studio/shell/documents/DocumentManager.h"
#include "studio/shell/documents/DocumentWindow.h"
#include "studio/text_editor/CSTEditorDoc.h"
#include "studio/text_editor/CSTEditorView.h"
#include "studio/text_editor/TextDocumentKind.h"
#include "studio/text_editor/tests/TabCloseButton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace studio {

namespace {

// Binary mode keeps CRLF pairs and code page bytes as they are on disk. A file that cannot be
// opened gives an empty string, the same result as an empty file, so a test that cares about the
// difference has to check existence separately.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ChildFrameTest, CaptionsFollowKindAndCategory) {
    struct Case {
        FrameState state;
        const char* name;
        const char* caption;
    };
    // The extension is dropped from the name and the third number of the state picks the suffix:
    // "F.lg" with 4096 becomes "F" plus the input parameters suffix. With 7 as the first number
    // the name part stays empty, so 2048 leaves just the suffix and 0 leaves nothing. The last row
    // has a name without an extension and expects an empty caption.
    const Case cases[] = {
        {{32, 2, 0}, "Насосная.lg", "Насосная"},
        {{32, 2, 4096}, "F.lg", "F - входные параметры"},
        {{16, 2, 1024}, "Схема.dfb", "Схема - локальные переменные"},
        {{1, 0, 256}, "demo.fbp", "demo - глобальные переменные"},
        {{1, 0, 512}, "demo.fbp", "demo - глобальные константы"},
        {{16, 2, 8192}, "s.dfb", "s - выходные параметры"},
        {{7, 0, 2048}, "x.lg", " - локальные константы"},
        {{7, 0, 0}, "x.lg", ""},
        {{32, 2, 3}, "ab", ""},
    };
    for (const Case& fixture : cases) {
        EXPECT_EQ(CChildFrame::MakeCaption(fixture.state, fixture.name), fixture.caption) << fixture.name;
    }
}

TEST(ProgramDocTest, SetPathNameSplitsThePath) {
    CSTEditorDoc document;
    EXPECT_FALSE(document.SetPathName(""));
    // A path without a folder is refused, yet the file name is still taken from it, as the next
    // check shows. A false result therefore doesn't mean that the document was left untouched.
    EXPECT_FALSE(document.SetPathName("bare.lg"));
    EXPECT_EQ(document.GetFileName(), "bare.lg");
    ASSERT_TRUE(document.SetPathName("/work/p/Насосная.lg"));
    EXPECT_EQ(document.GetFolder(), "/work/p");
    EXPECT_EQ(document.GetFileName(), "Насосная.lg");
    EXPECT_EQ(document.GetName(), "Насосная");
    EXPECT_EQ(document.GetFrameState(), (FrameState{32, 2, 0}));
}

class TextDocumentTest : public testing::Test {
protected:
    // The members are already built when this body runs, so the workbook and the message service
    // can be handed out by address. Both are registered globally, which is why the destructor has
    // to take them back.
    TextDocumentTest() {
        workbook.resize(800, 600);
        workbook.show();
        DocumentWindow::SetWorkbook(&workbook);
        ui::SetMessageService(&messages);
    }
    // The body of a destructor runs before the members are destroyed, so both global pointers are
    // cleared while the workbook and the messages still exist. Without this the next test in the
    // process could reach objects that are gone.
    ~TextDocumentTest() override {
        ui::SetMessageService(nullptr);
        DocumentWindow::SetWorkbook(nullptr);
    }

    // The names are UTF-8 literals, some of them Cyrillic, so they go through QString explicitly
    // instead of depending on a default conversion.
    std::string Path(const char* name) const { return folder.filePath(QString::fromUtf8(name)).toStdString(); }
    std::string Write(const char* name, const std::string& bytes) const {
        // The temporary stream is closed at the end of this statement, so the bytes are on disk
        // before the path is returned and the file can be opened at once.
        std::ofstream(Path(name), std::ios::binary) << bytes;
        return Path(name);
    }

    QTemporaryDir folder;
    QMdiArea workbook;
    ui::ScriptedMessageService messages;
};

TEST_F(TextDocumentTest, AnExampleOpensIsEditedAndSavedThroughItsWindow) {
    const std::string example = std::string(VELMOR_EXAMPLES) + "/demo/Насосная.lg";
    const std::string original = ReadBytes(example);
    // The example is copied to the temporary folder because the test saves over the file it opens.
    const std::string path = Write("Насосная.lg", original);
    DocumentManager documents;
    documents.AddTemplate(MakeTextDocumentTemplate());
    auto* document = dynamic_cast<CSTEditorDoc*>(documents.OpenDocumentFile(path));
    ASSERT_NE(document, nullptr);
    ASSERT_NE(document->GetView(), nullptr);
    EXPECT_EQ(document->GetFrame()->windowTitle(), QStringLiteral("Насосная"));
    // Opening the same path again must return the document that is already open, not a second one
    // over the same file.
    EXPECT_EQ(documents.OpenDocumentFile(path), document);

    CSTEditorView& view = *document->GetView();
    view.setFocus();
    // Ctrl+Home puts the cursor before the first byte, so the typed letter has to show up at the
    // very front of the saved file.
    QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
    // The letter travels as the text of the event with key code 0, since the Cyrillic character is
    // what matters and not a key. It is saved as one byte in code page 1251, 0xC6, which is the
    // prefix expected in the file below.
    QKeyEvent letter(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("Ж"));
    QApplication::sendEvent(&view, &letter);
    EXPECT_TRUE(document->IsModified());
    QTest::keyClick(&view, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(ReadBytes(path), "\xC6" + original);
    // Undo back to the saved text and save again: the file is as it was, byte for byte.
    QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&view, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ReadBytes(path), original);

    // The close box asks nothing of an unchanged document and closes it.
    document->GetFrame()->close();
    EXPECT_TRUE(documents.GetDocuments().empty());
    EXPECT_TRUE(messages.shown.empty());
}

// A session locks the text of the program it debugs and gives it back when it ends; a file that cannot be
// written stays locked.
TEST_F(TextDocumentTest, ALockedTextTakesNoKeysUntilUnlocked) {
    const std::string path = Write("T.lg", "a\r\n");
    const std::string locked = Write("R.lg", "b\r\n");
    // Taking the owner's write permission away must happen before the file is opened, so that the
    // document meets an unwritable file from the start.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    DocumentManager documents;
    documents.AddTemplate(MakeTextDocumentTemplate());
    for (const std::string& file : {path, locked}) {
        auto* document = dynamic_cast<CSTEditorDoc*>(documents.OpenDocumentFile(file));
        ASSERT_NE(document, nullptr);
        CSTEditorView& view = *document->GetView();
        view.setFocus();
        document->SetReadOnly(true);
        QTest::keyClicks(&view, "x");
        EXPECT_FALSE(document->IsModified()) << file;
        document->SetReadOnly(false);
        QTest::keyClicks(&view, "x");
        // The expected value differs by file: true for T.lg, which accepts the key once unlocked,
        // and false for R.lg, where SetReadOnly(false) doesn't lift the lock that comes from the
        // file itself.
        EXPECT_EQ(document->IsModified(), file == path) << file;
    }
}

// The window's title and its tab in the frame's tabbed area.
TEST_F(TextDocumentTest, TheTabShowsAStarWhileTheDocumentHasUnsavedChanges) {
    workbook.setViewMode(QMdiArea::TabbedView);
    const std::string path = Write("a.lg", "text");
    DocumentManager documents;
    // This is set up before the document is opened, and the checks below then expect the star to
    // follow the modified state without further calls.
    DocumentWindow::MarkModifiedDocuments(documents);
    documents.AddTemplate(MakeTextDocumentTemplate());
    auto* document = dynamic_cast<CSTEditorDoc*>(documents.OpenDocumentFile(path));
    ASSERT_NE(document, nullptr);
    // QMdiArea has a tab bar only in tabbed view, which is why the view mode is set at the top of
    // the test before this lookup.
    auto* tabs = workbook.findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    using Titles = std::pair<std::string, std::string>;
    // Both titles are read afresh at each call, so the same lambda serves before the edit, after
    // it and after the save.
    const auto titles = [&] {
        return Titles{document->GetFrame()->windowTitle().toStdString(), tabs->tabText(0).toStdString()};
    };
    EXPECT_EQ(titles(), Titles("a", "a"));

    CSTEditorView& view = *document->GetView();
    QKeyEvent letter(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("Ж"));
    QApplication::sendEvent(&view, &letter);
    EXPECT_EQ(titles(), Titles("a*", "a*"));
    QTest::keyClick(&view, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(titles(), Titles("a", "a"));
    // The star belongs to the displayed title; the caption kept by the frame stays plain.
    EXPECT_EQ(document->GetFrame()->GetCaption(), "a");
}

TEST_F(TextDocumentTest, TheCloseBoxAsksToSaveAChangedDocument) {
    const std::string path = Write("a.lg", "text");
    DocumentManager documents;
    documents.AddTemplate(MakeTextDocumentTemplate());
    auto* document = dynamic_cast<CSTEditorDoc*>(documents.OpenDocumentFile(path));
    ASSERT_NE(document, nullptr);
    document->GetView()->Model().OnChar('x');
    // The answers are used in order, one per question: the first close is cancelled and leaves the
    // document open, the second is answered No and closes it without writing. The file therefore
    // still holds "text" although an 'x' was typed.
    messages.answers = {ui::MessageAnswer::Cancel, ui::MessageAnswer::No};
    document->GetFrame()->close();
    ASSERT_EQ(documents.GetDocuments().size(), 1u);
    EXPECT_EQ(messages.shown.back().text, "Сохранить изменения в a.lg?");
    document->GetFrame()->close();
    EXPECT_TRUE(documents.GetDocuments().empty());
    EXPECT_EQ(ReadBytes(path), "text");
    EXPECT_EQ(documents.OpenDocumentFile(Path("missing.lg")), nullptr);
}

// In the frame's tabbed area the tab's close button closes the window with its document; opening the file again
// shows one tab.
TEST_F(TextDocumentTest, TheTabsCloseButtonTakesTheWindowAway) {
    workbook.setViewMode(QMdiArea::TabbedView);
    // Without closable tabs there is no button for ClickTabCloseButton to find, and its own
    // assertion would fail.
    workbook.setTabsClosable(true);
    const std::string path = Write("t.lg", "text");
    DocumentManager documents;
    documents.AddTemplate(MakeTextDocumentTemplate());
    ASSERT_NE(documents.OpenDocumentFile(path), nullptr);
    // The helper also delivers the pending deferred deletions, so the window is really destroyed
    // before the checks that follow. A plain click would leave it waiting for the event loop.
    ClickTabCloseButton(workbook, 0);
    EXPECT_TRUE(documents.GetDocuments().empty());
    EXPECT_TRUE(workbook.subWindowList().isEmpty());
    // The tab bar itself outlives its last tab, so it is the count that must drop to zero.
    EXPECT_EQ(workbook.findChild<QTabBar*>()->count(), 0);
    ASSERT_NE(documents.OpenDocumentFile(path), nullptr);
    EXPECT_EQ(workbook.subWindowList().size(), 1);
}

TEST_F(TextDocumentTest, SaveAsReportsItsResultAndKeepsTheDocumentChanged) {
    CSTEditorDoc document;
    document.SetPathName(Path("own.lg"));
    document.GetBuffer().SetModified(true);
    // The target folder doesn't exist, so the write fails and the caller learns it from the
    // result.
    EXPECT_FALSE(document.SaveAs(Path("no/such/folder/x.lg")));
    ASSERT_TRUE(document.SaveAs(Path("copy.lg")));
    // SaveAs writes a copy: the document keeps its own path and its unsaved state. The later Save
    // goes to own.lg and is what clears the modified flag.
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(ReadBytes(Path("copy.lg")), "");
    // A new document saved at once writes an empty file.
    ASSERT_TRUE(document.Save(0));
    EXPECT_FALSE(document.IsModified());
    // Existence is checked directly because ReadBytes would return an empty string for a missing
    // file too.
    EXPECT_TRUE(std::filesystem::exists(Path("own.lg")));
}

TEST_F(TextDocumentTest, BreakpointsAndTheExecutionLine) {
    const std::string path = Write("b.lg", "l1\r\nl2\r\nl3\r\nl4\r\nl5\r\nl6\r\nl7");
    DocumentManager documents;
    documents.AddTemplate(MakeTextDocumentTemplate());
    auto* document = dynamic_cast<CSTEditorDoc*>(documents.OpenDocumentFile(path));
    ASSERT_NE(document, nullptr);
    std::vector<BreakpointEntry> published;
    document->SetBreakpointSink([&](const std::string& name, const std::vector<BreakpointEntry>& list) {
        EXPECT_EQ(name, "b.lg");
        published = list;
    });
    TextViewModel& view = document->GetView()->Model();
    // Positions are column first, then line, both counted from zero, so this is the third line.
    // Breakpoint entries count lines from one, hence the 3 in the expected values.
    view.LandAt({0, 2});
    // The list of changes must hold one entry after each toggle, not a growing log, so the front
    // entry describes the latest change.
    const auto change = [&] {
        EXPECT_EQ(document->GetBreakpointChanges().size(), 1u);
        const BreakpointEntry& entry = document->GetBreakpointChanges().front();
        return std::vector<int>{entry.line, entry.reserved, entry.state, entry.extra};
    };
    document->ToggleBreakpoint();
    EXPECT_EQ(change(), (std::vector<int>{3, 1, 1, 0}));
    document->ToggleBreakpoint();
    EXPECT_EQ(change(), (std::vector<int>{3, 0, 0, 0}));
    document->SetLineBreakpoint(3, true, false);
    document->ToggleBreakpoint();
    EXPECT_EQ(change(), (std::vector<int>{3, 1, 1, 0}));
    view.LandAt({0, 0});
    document->DisableBreakpoints();
    EXPECT_TRUE(document->GetBreakpointChanges().empty());

    document->ShowLinePosition(5, true);
    EXPECT_EQ(view.GetCursorPos(), (TextPosition{0, 5}));
    document->ShowLinePosition(1, false);
    EXPECT_EQ(document->GetBuffer().FindLineWithFlag(CSTTextBuffer::ExecutionLine), 1);
    EXPECT_EQ(document->GetBuffer().GetLineFlags(5) & CSTTextBuffer::ExecutionLine, 0u);
    document->GoToPosition(4, 2);
    EXPECT_EQ(view.GetCursorPos(), (TextPosition{1, 3}));

    // Closing publishes the breakpoints first.
    document->GetFrame()->close();
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published.front().line, 3);
    EXPECT_EQ(published.front().state, 1);
}

TEST_F(TextDocumentTest, ARestoredBreakpointListMarksItsLines) {
    const std::string path = Write("c.lg", "a\r\nb\r\nc");
    DocumentManager documents;
    documents.AddTemplate(MakeTextDocumentTemplate());
    auto* document = dynamic_cast<CSTEditorDoc*>(documents.OpenDocumentFile(path));
    ASSERT_NE(document, nullptr);
    BreakpointEntry disabled;
    disabled.line = 2;
    disabled.reserved = 1;
    document->SetBreakpoints({disabled});
    EXPECT_EQ(document->GetBuffer().GetLineFlags(1), CSTTextBuffer::Breakpoint | CSTTextBuffer::BreakpointDisabled);
    EXPECT_EQ(document->GetText(), "a\r\nb\r\nc");
}

} // namespace

} // namespace studio
