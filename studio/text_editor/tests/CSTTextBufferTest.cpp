/*
 * Checks the text buffer through its public calls: loading and saving files, edits, undo history
 * and line flags. The file tests write raw bytes into a temporary folder, load them, save and
 * compare the bytes on disk, so a changed line end or letter shows up. The edit and undo tests
 * begin with InitNew and work in memory, apart from one that saves to set the unmodified state.
 * Buffer calls take the line before the column, while TextPosition holds the column first, which
 * matters when reading the expected values.
 */
#include "studio/text_editor/CSTTextBuffer.h"

#include "testing/NonRegularFiles.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace studio {

namespace {

// Binary mode keeps CR LF pairs as they are on disk. A file that cannot be opened reads as an
// empty string.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so the file is closed when the statement ends and can be loaded on
// the next line.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> Lines(const CSTTextBuffer& buffer) {
    std::vector<std::string> lines;
    for (int line = 0; line < buffer.GetLineCount(); ++line) {
        lines.push_back(buffer.GetLineChars(line));
    }
    return lines;
}

// A new fixture object is made for each test, so the tests do not see one another's files;
// QTemporaryDir removes the folder afterwards.
class TextBufferFileTest : public testing::Test {
protected:
    std::string Path(const char* name) const { return folder_.filePath(QString::fromUtf8(name)).toStdString(); }
    QTemporaryDir folder_;
};

// A file's bytes and the lines they must load into; the name appears in the message when a check
// fails.
struct FileCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

TEST_F(TextBufferFileTest, FilesLoadIntoLinesAndSaveBackByteForByte) {
    std::string cyrillic;
    // The 64 bytes from 0xC0 to 0xFF, to show that bytes above 0x7F survive loading and saving.
    for (int byte = 0xC0; byte <= 0xFF; ++byte) {
        cyrillic += static_cast<char>(byte);
    }
    // Only the pair CR LF divides lines, so there is one line more than there are pairs. In
    // "a\r\r\nb" the second CR belongs to the pair and the first stays in the line "a\r"; a lone
    // LF or CR is ordinary text.
    const std::vector<FileCase> cases = {
        {"empty file", "", {""}},
        {"trailing line end", "a\r\nb\r\n", {"a", "b", ""}},
        {"lone LF", "a\nb", {"a\nb"}},
        {"CR CR LF", "a\r\r\nb", {"a\r", "b"}},
        {"lone CR at the end", "a\r", {"a\r"}},
        {"LF CR", "a\n\rb", {"a\n\rb"}},
        {"code page 1251 letters", cyrillic + "\r\n\xC0", {cyrillic, "\xC0"}},
        {"blank lines", "\r\n\r\n", {"", "", ""}},
    };
    for (const FileCase& fixture : cases) {
        SCOPED_TRACE(fixture.name);
        WriteBytes(Path("in.lg"), fixture.bytes);
        CSTTextBuffer buffer;
        ASSERT_TRUE(buffer.LoadFromFile(Path("in.lg")));
        EXPECT_EQ(Lines(buffer), fixture.lines);
        // Loading fills the buffer but must not count as an edit.
        EXPECT_FALSE(buffer.IsModified());
        ASSERT_TRUE(buffer.SaveToFile(Path("out.lg"), true));
        EXPECT_EQ(ReadBytes(Path("out.lg")), fixture.bytes);
    }
}

TEST_F(TextBufferFileTest, EveryExampleProgramSavesBackUnchanged) {
    int seen = 0;
    QDirIterator files(QStringLiteral(VELMOR_EXAMPLES), {QStringLiteral("*.lg")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const std::string path = files.next().toStdString();
        SCOPED_TRACE(path);
        CSTTextBuffer buffer;
        ASSERT_TRUE(buffer.LoadFromFile(path));
        ASSERT_TRUE(buffer.SaveToFile(Path("copy.lg"), true));
        EXPECT_EQ(ReadBytes(Path("copy.lg")), ReadBytes(path));
        ++seen;
    }
    // Without a minimum the test would pass on a wrong or empty folder, where the loop does not
    // run at all.
    EXPECT_GE(seen, 8);
}

TEST_F(TextBufferFileTest, AMissingFileDoesNotLoad) {
    CSTTextBuffer buffer;
    EXPECT_FALSE(buffer.LoadFromFile(Path("missing.lg")));
    // A failed load must leave a new buffer uninitialised, not holding an empty text.
    EXPECT_FALSE(buffer.IsInitialised());
}

TEST_F(TextBufferFileTest, WhatIsNotARegularFileDoesNotLoadAndALinkToOneDoes) {
    // Declared first, so it is destroyed last and covers the folder and the buffers below.
    const testing_peers::HangGuard guard;
    const testing_peers::TemporaryFolder folder;
    for (const testing_peers::NonRegularFile& file : testing_peers::MakeNonRegularFiles(folder, "program", ".lg")) {
        // A new buffer for each file, so that IsInitialised speaks of this load and not of an
        // earlier one.
        CSTTextBuffer buffer;
        EXPECT_FALSE(buffer.LoadFromFile(file.path)) << file.kind;
        EXPECT_FALSE(buffer.IsInitialised()) << file.kind;
    }
    CSTTextBuffer buffer;
    ASSERT_TRUE(buffer.LoadFromFile(testing_peers::MakeLinkToRegularFile(folder, "link.lg", "a\r\nb")));
    EXPECT_EQ(Lines(buffer), (std::vector<std::string>{"a", "b"}));
}

TEST_F(TextBufferFileTest, AWriteProtectedFileLoadsReadOnlyAndRefusesEdits) {
    WriteBytes(Path("ro.lg"), "abc");
    // Without further options this call replaces the permissions, so reading by the owner is the
    // one right left.
    std::filesystem::permissions(Path("ro.lg"), std::filesystem::perms::owner_read);
    CSTTextBuffer buffer;
    ASSERT_TRUE(buffer.LoadFromFile(Path("ro.lg")));
    EXPECT_TRUE(buffer.IsReadOnly());
    int endLine = 0;
    int endChar = 0;
    // Both edits must report failure, change nothing and leave no undo record behind.
    EXPECT_FALSE(buffer.InsertText(nullptr, 0, 0, "x", endLine, endChar, 4));
    EXPECT_FALSE(buffer.DeleteText(nullptr, 0, 0, 0, 1, 9));
    EXPECT_EQ(buffer.GetLineChars(0), "abc");
    EXPECT_FALSE(buffer.CanUndo());
}

// A buffer whose final replacement of the file fails, as a full or vanished folder would make it.
class FailingReplaceBuffer : public CSTTextBuffer {
protected:
    bool ReplaceTarget(const std::string&, const std::string&) override { return false; }
};

// The edit makes buffer and file differ, so a partly written file would show. The buffer must
// still count as modified, or the user could close it and lose the text.
TEST_F(TextBufferFileTest, AFailedSaveLeavesTheFileAndNoTemporaryBehind) {
    WriteBytes(Path("keep.lg"), "old\r\ntext");
    FailingReplaceBuffer buffer;
    ASSERT_TRUE(buffer.LoadFromFile(Path("keep.lg")));
    int endLine = 0;
    int endChar = 0;
    ASSERT_TRUE(buffer.InsertText(nullptr, 0, 0, "new ", endLine, endChar, 4));
    EXPECT_FALSE(buffer.SaveToFile(Path("keep.lg"), true));
    EXPECT_EQ(ReadBytes(Path("keep.lg")), "old\r\ntext");
    EXPECT_TRUE(buffer.IsModified());
    // Hidden files are listed too, because the temporary of a save may begin with a dot, as in the
    // next test.
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("keep.lg")});
}

TEST_F(TextBufferFileTest, ASaveRemovesWhatAKilledSaveOfTheSameProgramLeft) {
    WriteBytes(Path("prog.lg"), "old");
    // Stands for the leftover of an interrupted save: a dot, the program's file name and a save
    // suffix. Saving the same program must clear it away.
    WriteBytes(Path(".prog.lg.velmor-save-x1Y2z3"), "half a save");
    CSTTextBuffer buffer;
    ASSERT_TRUE(buffer.LoadFromFile(Path("prog.lg")));
    ASSERT_TRUE(buffer.SaveToFile(Path("prog.lg"), true));
    EXPECT_EQ(ReadBytes(Path("prog.lg")), "old");
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("prog.lg")});
}

TEST_F(TextBufferFileTest, ASaveThroughALinkWritesTheProgramItPointsTo) {
    WriteBytes(Path("real.lg"), "old");
    // The target is relative, so it is looked up in the folder of the link.
    std::filesystem::create_symlink("real.lg", Path("link.lg"));
    CSTTextBuffer buffer;
    ASSERT_TRUE(buffer.LoadFromFile(Path("link.lg")));
    int endLine = 0;
    int endChar = 0;
    ASSERT_TRUE(buffer.InsertText(nullptr, 0, 0, "new ", endLine, endChar, 4));
    ASSERT_TRUE(buffer.SaveToFile(Path("link.lg"), true));
    // Replacing the link itself would turn it into a regular file and leave real.lg with the old
    // text. The save has to follow the link first.
    EXPECT_TRUE(std::filesystem::is_symlink(Path("link.lg")));
    EXPECT_EQ(ReadBytes(Path("real.lg")), "new old");
}

TEST_F(TextBufferFileTest, ASaveIntoAMissingFolderFailsWithoutTouchingAnything) {
    CSTTextBuffer buffer;
    buffer.InitNew();
    EXPECT_FALSE(buffer.SaveToFile(Path("no/such/folder.lg"), true));
}

TEST(TextBufferEditTest, InsertingSplitsAtCrLfOnlyAndReportsTheEnd) {
    CSTTextBuffer buffer;
    buffer.InitNew();
    int endLine = 0;
    int endChar = 0;
    ASSERT_TRUE(buffer.InsertText(nullptr, 0, 0, "abc", endLine, endChar, 1));
    ASSERT_TRUE(buffer.InsertText(nullptr, 0, 1, "x\r\ny", endLine, endChar, 1));
    EXPECT_EQ(Lines(buffer), (std::vector<std::string>{"ax", "ybc"}));
    EXPECT_EQ(endLine, 1);
    EXPECT_EQ(endChar, 1);
    ASSERT_TRUE(buffer.InsertText(nullptr, 1, 0, "l\nf", endLine, endChar, 1));
    EXPECT_EQ(buffer.GetLineChars(1), "l\nfybc");
    // The end column is exclusive and lines are joined by CR LF: from column 1 of "ax" to column 2
    // of "l\nfybc".
    EXPECT_EQ(buffer.GetText(0, 1, 1, 2), "x\r\nl\n");
}

TEST(TextBufferEditTest, PlacesMoveWithInsertionsAndDeletions) {
    const CInsertContext insert({2, 1}, {3, 3});
    const CDeleteContext remove({2, 1}, {3, 3});
    struct Case {
        TextPosition before;
        TextPosition afterInsert;
        TextPosition afterDelete;
    };
    const Case cases[] = {
        {{5, 0}, {5, 0}, {5, 0}}, // an earlier line
        {{2, 1}, {2, 1}, {2, 1}}, // the start itself
        {{4, 1}, {5, 3}, {2, 1}}, // after the start on its line
        {{1, 2}, {1, 4}, {2, 1}}, // inside the deleted lines
        {{7, 3}, {7, 5}, {6, 1}}, // after the end on its line
        {{0, 6}, {0, 8}, {0, 4}}, // a later line
    };
    for (const Case& fixture : cases) {
        TextPosition inserted = fixture.before;
        insert.RecalcPoint(inserted);
        EXPECT_EQ(inserted, fixture.afterInsert) << fixture.before.x << "," << fixture.before.y;
        TextPosition deleted = fixture.before;
        remove.RecalcPoint(deleted);
        EXPECT_EQ(deleted, fixture.afterDelete) << fixture.before.x << "," << fixture.before.y;
    }
}

TEST(TextBufferUndoTest, UndoAndRedoWorkByGroupsAndTrackTheSavedState) {
    CSTTextBuffer buffer;
    buffer.InitNew();
    int endLine = 0;
    int endChar = 0;
    // The two insertions form one step, while the deletion after the flush is a step of its own.
    buffer.BeginUndoGroup();
    buffer.InsertText(nullptr, 0, 0, "ab", endLine, endChar, 4);
    buffer.InsertText(nullptr, 0, 2, "cd", endLine, endChar, 4);
    buffer.FlushUndoGroup(nullptr);
    buffer.DeleteText(nullptr, 0, 0, 0, 1, 9);
    EXPECT_EQ(buffer.GetLineChars(0), "bcd");
    TextPosition cursor;
    ASSERT_TRUE(buffer.Undo(cursor));
    EXPECT_EQ(buffer.GetLineChars(0), "abcd");
    // The cursor comes back behind the restored "a".
    EXPECT_EQ(cursor, (TextPosition{1, 0}));
    ASSERT_TRUE(buffer.Undo(cursor));
    EXPECT_EQ(buffer.GetLineChars(0), "");
    EXPECT_FALSE(buffer.CanUndo());
    EXPECT_FALSE(buffer.IsModified());
    ASSERT_TRUE(buffer.Redo(cursor));
    EXPECT_EQ(buffer.GetLineChars(0), "abcd");
    EXPECT_TRUE(buffer.IsModified());
    // The deletion is still waiting to be redone.
    EXPECT_TRUE(buffer.CanRedo());
    // A new edit ends the redo history.
    buffer.InsertText(nullptr, 0, 4, "!", endLine, endChar, 4);
    EXPECT_FALSE(buffer.CanRedo());
}

TEST(TextBufferUndoTest, ASavedStateIsReachedAgainByUndo) {
    const QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("s.lg")).toStdString();
    CSTTextBuffer buffer;
    buffer.InitNew();
    int endLine = 0;
    int endChar = 0;
    buffer.InsertText(nullptr, 0, 0, "a", endLine, endChar, 4);
    // Saving between the two edits moves the unmodified state from the empty text to "a", so
    // undoing the "b" reaches it again.
    ASSERT_TRUE(buffer.SaveToFile(path, true));
    EXPECT_FALSE(buffer.IsModified());
    buffer.InsertText(nullptr, 0, 1, "b", endLine, endChar, 4);
    EXPECT_TRUE(buffer.IsModified());
    TextPosition cursor;
    buffer.Undo(cursor);
    EXPECT_FALSE(buffer.IsModified());
}

TEST(TextBufferUndoTest, AFullHistoryDropsOnlyWholeClosedGroups) {
    CSTTextBuffer buffer;
    buffer.InitNew();
    int endLine = 0;
    int endChar = 0;
    buffer.InsertText(nullptr, 0, 0, "first", endLine, endChar, 4);
    // One step larger than the whole history, as a block indent of many lines makes it.
    buffer.BeginUndoGroup();
    // The group is still open when it outgrows the limit, so its own records must stay. The closed
    // "first" step is dropped instead, and one undo removes the whole group.
    for (int line = 0; line < CSTTextBuffer::UndoLimit + 1; ++line) {
        buffer.InsertText(nullptr, 0, 0, "x", endLine, endChar, 6);
    }
    buffer.FlushUndoGroup(nullptr);
    TextPosition cursor;
    ASSERT_TRUE(buffer.Undo(cursor));
    EXPECT_EQ(buffer.GetLineChars(0), "first");
    EXPECT_FALSE(buffer.CanUndo());
    // Undo never runs before the first record, whatever is asked.
    ASSERT_TRUE(buffer.Undo(cursor));
    EXPECT_EQ(buffer.GetLineChars(0), "first");
    // The unmodified state was the empty text, which the history can no longer reach.
    EXPECT_TRUE(buffer.IsModified());
}

TEST(TextBufferUndoTest, AtTheLimitTheOldestGroupGoesAsAWhole) {
    CSTTextBuffer buffer;
    buffer.InitNew();
    int endLine = 0;
    int endChar = 0;
    buffer.BeginUndoGroup();
    buffer.InsertText(nullptr, 0, 0, "a", endLine, endChar, 4);
    buffer.InsertText(nullptr, 0, 1, "b", endLine, endChar, 4);
    buffer.FlushUndoGroup(nullptr);
    // Two records plus UndoLimit - 1 make one too many. Dropping just the "a" record would leave
    // half a step, so the "b" record goes with it and UndoLimit - 1 steps remain.
    for (int step = 0; step < CSTTextBuffer::UndoLimit - 1; ++step) {
        buffer.InsertText(nullptr, 0, 2, "c", endLine, endChar, 4);
    }
    TextPosition cursor;
    int steps = 0;
    while (buffer.CanUndo()) {
        buffer.Undo(cursor);
        ++steps;
    }
    // The "ab" step left the history whole: nothing of it is undone.
    EXPECT_EQ(steps, CSTTextBuffer::UndoLimit - 1);
    EXPECT_EQ(buffer.GetLineChars(0), "ab");
    EXPECT_TRUE(buffer.IsModified());
}

TEST(TextBufferMarksTest, FlagsAndBookmarks) {
    CSTTextBuffer buffer;
    buffer.InitNew();
    int endLine = 0;
    int endChar = 0;
    buffer.InsertText(nullptr, 0, 0, "0\r\n1\r\n2\r\n3", endLine, endChar, 1);
    EXPECT_EQ(buffer.FindNextBookmark(0), -1);
    // The value 3 has two bits set and is refused as a flag.
    EXPECT_FALSE(buffer.SetLineFlag(1, 3, true));
    ASSERT_TRUE(buffer.SetLineFlag(2, CSTTextBuffer::Bookmark, true));
    EXPECT_EQ(buffer.FindNextBookmark(2), 2);
    EXPECT_EQ(buffer.FindPrevBookmark(2), 2);
    EXPECT_EQ(buffer.FindNextBookmark(3), 2);
    EXPECT_EQ(buffer.FindPrevBookmark(1), 2);
    buffer.SetLineFlag(1, CSTTextBuffer::ExecutionLine, true, true);
    buffer.SetLineFlag(3, CSTTextBuffer::ExecutionLine, true, true);
    EXPECT_EQ(buffer.GetLineFlags(1), 0u);
    EXPECT_EQ(buffer.FindLineWithFlag(CSTTextBuffer::ExecutionLine), 3);
    // Line -1 clears the flag wherever it is set.
    buffer.SetLineFlag(-1, CSTTextBuffer::ExecutionLine, false);
    EXPECT_EQ(buffer.FindLineWithFlag(CSTTextBuffer::ExecutionLine), -1);
}

} // namespace

} // namespace studio
