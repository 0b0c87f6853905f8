/*
 * Tests functions that read and write INI files in the manner of the Windows profile calls,
 * comparing results in UTF-8 and files byte by byte in Windows-1251. Each test gets a folder of
 * its own, and path_ names a file there that does not exist until the test or a write creates it.
 * The calls share nothing but that path, so a write is checked by reading the file raw, by asking
 * for the value again, or both. One test instead loads a PrivateProfileDocument, edits it in
 * memory and saves it at the end.
 */
#include "platform/win/PrivateProfile.h"

#include "platform/win/CodePage.h"
#include "platform/win/PrivateProfileDocument.h"
#include "testing/NonRegularFiles.h"
#include "testing/TemporaryFolder.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace {

using namespace win;
using namespace std::string_literals;

// The project file as Windows writes it: Windows-1251, CR LF, with the oddities real files have.
const std::string kFixture = "; written by hand\r\n"
                             "stray=before any section\r\n"
                             "[PROJECT]\r\n"
                             "version=7\r\n"
                             "  Name =  \"Quoted value\"  \r\n"
                             "single='x'\r\n"
                             "mismatched=\"abc'\r\n"
                             "blank=\r\n"
                             "spaces= \t a b \t \r\n"
                             "no equals sign here\r\n"
                             ";commented=1\r\n"
                             "files=12abc\r\n"
                             "[Проект]\r\n"
                             "Имя=Значение\r\n"
                             "[Empty]\r\n"
                             "\r\n"
                             "[project]\r\n"
                             "version=8\r\n";

class PrivateProfileTest : public ::testing::Test {
protected:
    // Binary mode keeps the line ends exactly as given. The bytes are not converted, so text
    // outside ASCII has to pass through Utf8ToAnsi first. The temporary stream closes before the
    // function returns.
    void WriteFile(const std::string& bytes) const { std::ofstream(path_, std::ios::binary) << bytes; }

    // Returns the raw bytes. A missing file gives an empty string, just as an empty file does, so
    // tests that care about the difference ask whether the file exists.
    std::string ReadFile() const {
        std::ostringstream content;
        content << std::ifstream(path_, std::ios::binary).rdbuf();
        return content.str();
    }

    testing_peers::TemporaryFolder folder_;
    // Built from folder_, which therefore has to be declared before it.
    std::string path_ = folder_.File("project.fbp");
};

TEST_F(PrivateProfileTest, ReadsValuesLikeWindows) {
    WriteFile(Utf8ToAnsi(kFixture));
    struct Case {
        std::string_view section;
        std::string_view key;
        std::string_view defaultValue;
        // Counts the terminator: a size of 7 leaves room for 6 characters, and sizes 1 and 0 leave
        // room for none.
        std::size_t bufferSize;
        std::string_view expected;
        std::size_t characters;
    };
    const Case cases[] = {
        {"PROJECT", "version", "", 260, "7", 1}, // the first of two equal sections
        {"project", "VERSION", "", 260, "7", 1},
        {"PROJECT", "name", "", 260, "Quoted value", 12}, // blanks, then quotes removed
        {"PROJECT", "single", "", 260, "x", 1},
        {"PROJECT", "mismatched", "", 260, "\"abc'", 5},
        {"PROJECT", "blank", "default", 260, "", 0}, // present but empty is not missing
        {"PROJECT", "spaces", "", 260, "a b", 3},
        {"PROJECT", "no equals sign here", "dflt", 260, "dflt", 4},
        {"PROJECT", ";commented", "dflt", 260, "dflt", 4},
        {"PROJECT", "stray", "dflt", 260, "dflt", 4},
        {"ПРОЕКТ", "имя", "", 260, "Значение", 8},
        {"PROJECT", "missing", "dflt \t ", 260, "dflt", 4}, // the default loses its trailing blanks
        {"PROJECT", "missing", "  dflt", 260, "  dflt", 6},
        {"Missing", "version", "dflt", 260, "dflt", 4},
        {"PROJECT", "name", "", 7, "Quoted", 6}, // cut to the buffer, terminator included
        {"Проект", "Имя", "", 4, "Зна", 3},      // counted in characters, not UTF-8 bytes
        {"PROJECT", "missing", "abcdef", 3, "ab", 2},
        {"PROJECT", "name", "", 1, "", 0},
        {"PROJECT", "name", "", 0, "", 0},
    };
    for (const Case& c : cases) {
        // Filled beforehand so that a call which leaves the output alone is noticed, above all
        // with sizes 1 and 0, where an empty result is expected.
        std::string out = "garbage";
        EXPECT_EQ(GetPrivateProfileString(c.section, c.key, c.defaultValue, out, c.bufferSize, path_), c.characters)
            << c.section << "/" << c.key;
        EXPECT_EQ(out, c.expected) << c.section << "/" << c.key;
    }
    // The form without a buffer returns the value whole, with no size to cut it.
    EXPECT_EQ(GetPrivateProfileString("PROJECT", "name", "", path_), "Quoted value");
}

TEST_F(PrivateProfileTest, ListsSectionsAndKeys) {
    WriteFile(Utf8ToAnsi(kFixture));
    struct Case {
        std::optional<std::string_view> section;
        std::size_t bufferSize;
        // Holds zero characters, so the literals below need the s suffix; a plain C string would
        // end at the first one.
        std::string expected;
        std::size_t characters;
    };
    // A missing section name asks for the sections, a missing key for the keys of one section.
    // Every name is followed by a zero: 8 + 7 + 6 + 8 = 29 characters for the sections. One more
    // zero closes the list, so a size of 30 holds it whole, while 29 cuts it to 27. Both spellings
    // of the repeated section are listed.
    const Case cases[] = {
        {std::nullopt, 260, "PROJECT\0Проект\0Empty\0project\0"s, 29},
        {std::nullopt, 30, "PROJECT\0Проект\0Empty\0project\0"s, 29},
        {std::nullopt, 29, "PROJECT\0Проект\0Empty\0projec"s, 27}, // the list does not fit: size - 2
        {std::nullopt, 9, "PROJECT"s, 7},
        {std::nullopt, 2, ""s, 0},
        {"Project", 260, "version\0Name\0single\0mismatched\0blank\0spaces\0files\0"s, 50},
        {"Project", 12, "version\0Na"s, 10},
        {"Empty", 260, ""s, 0},
        {"Missing", 260, ""s, 0},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(GetPrivateProfileString(c.section, std::nullopt, "dflt", out, c.bufferSize, path_), c.characters)
            << c.section.value_or("(sections)") << " " << c.bufferSize;
        EXPECT_EQ(out, c.expected) << c.section.value_or("(sections)") << " " << c.bufferSize;
    }
    EXPECT_EQ(GetPrivateProfileString(std::nullopt, std::nullopt, "", path_), "PROJECT\0Проект\0Empty\0project\0"s);
    EXPECT_EQ(GetPrivateProfileSection("Проект", path_), "Имя=Значение\0"s);
    // Unlike a single value, an entry of a section keeps its quotes, while the blanks around the
    // name and the value are dropped. Comments and the line without an equals sign are left out.
    EXPECT_EQ(GetPrivateProfileSection("project", path_),
              "version=7\0Name=\"Quoted value\"\0single='x'\0mismatched=\"abc'\0blank=\0spaces=a b\0files=12abc\0"s);
}

TEST_F(PrivateProfileTest, MissingFileGivesDefaultsAndEmptyLists) {
    // The default loses its trailing blank here too, although there is no file to search.
    EXPECT_EQ(GetPrivateProfileString("PROJECT", "version", "0 ", path_), "0");
    EXPECT_EQ(GetPrivateProfileString(std::nullopt, std::nullopt, "x", path_), "");
    EXPECT_EQ(GetPrivateProfileInt("PROJECT", "version", -5, path_), -5);
    // Reading must not create the file.
    EXPECT_FALSE(std::filesystem::exists(path_));
}

TEST_F(PrivateProfileTest, ParsesIntegersLikeWindows) {
    WriteFile("[N]\r\na=12abc\r\nb=-5\r\nc=\" 7\"\r\nd=abc\r\ne=\r\nf=+3\r\ng=99999999999\r\nh=-99999999999\r\n");
    struct Case {
        std::string_view key;
        int expected;
    };
    // Digits are read up to the first other character, so 12abc gives 12 and abc gives 0. An empty
    // value gives the default 42, as a missing key does. Numbers too large for an int stop at its
    // limits instead of wrapping.
    const Case cases[] = {{"a", 12}, {"b", -5},      {"c", 7},       {"d", 0},       {"e", 42},
                          {"f", 3},  {"g", INT_MAX}, {"h", INT_MIN}, {"missing", 42}};
    for (const Case& c : cases) {
        EXPECT_EQ(GetPrivateProfileInt("N", c.key, 42, path_), c.expected) << c.key;
    }
}

TEST_F(PrivateProfileTest, WritesInTheOrderOfFirstWrite) {
    EXPECT_TRUE(WritePrivateProfileString("S1", "a", "1", path_));
    EXPECT_TRUE(WritePrivateProfileString("S2", "b", "2", path_));
    EXPECT_TRUE(WritePrivateProfileString("S1", "c", "3", path_));
    EXPECT_TRUE(WritePrivateProfileString("s1", "A", "10", path_)); // replaced in place, spelling kept
    EXPECT_TRUE(WritePrivateProfileString("Раздел", "Ключ", "Значение", path_));
    EXPECT_TRUE(WritePrivateProfileString("S2", "d", "", path_));
    // Names and values arrive as UTF-8 and are stored as one Windows-1251 byte per letter. The key
    // c joins S1 although S2 was already written after it.
    EXPECT_EQ(ReadFile(), "[S1]\r\na=10\r\nc=3\r\n[S2]\r\nb=2\r\nd=\r\n"
                          "[\xd0\xe0\xe7\xe4\xe5\xeb]\r\n\xca\xeb\xfe\xf7=\xc7\xed\xe0\xf7\xe5\xed\xe8\xe5\r\n");
    EXPECT_EQ(GetPrivateProfileString("раздел", "КЛЮЧ", "", path_), "Значение");

    // No value deletes the key, and no key deletes the whole section. Deleting what is not there
    // also succeeds and must not create a section, as the two calls after these show.
    EXPECT_TRUE(WritePrivateProfileString("S1", "a", std::nullopt, path_));
    EXPECT_TRUE(WritePrivateProfileString("S2", std::nullopt, std::nullopt, path_));
    EXPECT_TRUE(WritePrivateProfileString("S2", "missing", std::nullopt, path_));
    EXPECT_TRUE(WritePrivateProfileString("Missing", std::nullopt, std::nullopt, path_));
    EXPECT_EQ(ReadFile(),
              "[S1]\r\nc=3\r\n[\xd0\xe0\xe7\xe4\xe5\xeb]\r\n\xca\xeb\xfe\xf7=\xc7\xed\xe0\xf7\xe5\xed\xe8\xe5\r\n");
}

TEST_F(PrivateProfileTest, WritesKeepEveryOtherLine) {
    // Mixes line ends, blanks around the equals sign, a comment, an empty line and a line that is
    // no entry, to show which of them a write may touch.
    WriteFile("; head\r\n[S]\r\nk = 1\r\n; note\r\n\r\n[T]\n x=1\nlone line\r\n[U]\r\n");
    EXPECT_TRUE(WritePrivateProfileString("S", "new", "2", path_));
    EXPECT_TRUE(WritePrivateProfileString("S", "K", "3", path_));
    EXPECT_TRUE(WritePrivateProfileString("T", "y", "4", path_));
    EXPECT_TRUE(WritePrivateProfileString("U", "z", "5", path_));
    // A replaced entry keeps the spelling of its key but loses the blanks around the equals sign.
    // A new one goes right after the last entry of its section, so new comes before the note and y
    // before the lone line. Lines that ended in LF alone now end in CR LF.
    EXPECT_EQ(ReadFile(),
              "; head\r\n[S]\r\nk=3\r\nnew=2\r\n; note\r\n\r\n[T]\r\n x=1\r\ny=4\r\nlone line\r\n[U]\r\nz=5\r\n");
}

TEST_F(PrivateProfileTest, ReplacesAndClearsSections) {
    WriteFile("[A]\r\nold=1\r\n; gone with the entries\r\nold2=2\r\n\r\n[B]\r\nb=1\r\n");
    // The list ends at an empty string. The new entries take the place of everything from the
    // first old entry to the last, the comment between them included; the blank line before the
    // next header stays.
    EXPECT_TRUE(WritePrivateProfileSection("a", "x=1\0y=2\0\0"s, path_));
    EXPECT_EQ(ReadFile(), "[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\nb=1\r\n");
    EXPECT_EQ(GetPrivateProfileSection("A", path_), "x=1\0y=2\0"s);
    // An empty list removes the entries but keeps the header, whereas a section not yet in the
    // file is added at the end.
    EXPECT_TRUE(WritePrivateProfileSection("B", ""s, path_));
    EXPECT_TRUE(WritePrivateProfileSection("C", "c=3\0\0"s, path_));
    EXPECT_EQ(ReadFile(), "[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\n[C]\r\nc=3\r\n");
    EXPECT_EQ(GetPrivateProfileString("B", "b", "dflt", path_), "dflt");

    std::string out;
    // The whole list takes 8 characters and does not fit in 6, so it is cut to 6 - 2 = 4: the
    // first entry with its zero.
    EXPECT_EQ(GetPrivateProfileSection("A", out, 6, path_), 4u);
    EXPECT_EQ(out, "x=1\0"s);
}

TEST_F(PrivateProfileTest, ToleratesMalformedFiles) {
    const std::string longValue(1 << 20, 'v');
    // Also holds a header ended by CR alone, a value of 1048576 characters, and an entry with
    // nothing before its equals sign.
    WriteFile("\xef\xbb\xbf[A]\r\nk=lost\r\n[B]\rk=b\n[C]\r\nlong=" + longValue + "\r\n[D\r\nd=1\r\n=no name\r\n");
    // Windows reads a UTF-8 signature as text, so the first header is not one.
    EXPECT_EQ(GetPrivateProfileString("A", "k", "dflt", path_), "dflt");
    EXPECT_EQ(GetPrivateProfileString("B", "k", "", path_), "b");
    EXPECT_EQ(GetPrivateProfileString("C", "long", "", path_), longValue);
    EXPECT_EQ(GetPrivateProfileString("C", "d", "", path_), "1"); // "[D" without ']' is no header
    // The entry without a name is not listed, though it stays in the file when another section is
    // written.
    EXPECT_EQ(GetPrivateProfileString("C", std::nullopt, "", path_), "long\0d\0"s);

    EXPECT_TRUE(WritePrivateProfileString("B", "k", "c", path_));
    EXPECT_EQ(ReadFile(),
              "\xef\xbb\xbf[A]\r\nk=lost\r\n[B]\r\nk=c\r\n[C]\r\nlong=" + longValue + "\r\n[D\r\nd=1\r\n=no name\r\n");
}

// Lookups go through a table of the names that edits keep or drop; every edit is followed by lookups that would
// see a stale table.
TEST_F(PrivateProfileTest, LookupsFollowEveryEdit) {
    WriteFile("[A]\r\na=1\r\n; note\r\n[B]\r\nb=1\r\n[a]\r\na=lost\r\nz=lost\r\n[C]\r\nc=1\r\n\r\n");
    std::optional<PrivateProfileDocument> loaded = PrivateProfileDocument::Load(path_);
    ASSERT_TRUE(loaded);
    PrivateProfileDocument& document = *loaded;
    // Asks document itself, not a copy, so it also sees what a later assignment puts there. A dash
    // stands for a missing value.
    const auto value = [&](std::string_view section, std::string_view key) {
        return std::string(document.Value(section, key).value_or("-"));
    };
    // These lookups come before the first edit, so that a table of names built for them is there
    // to go stale.
    EXPECT_EQ(value("a", "A"), "1");
    // The key z stands only in the second section of this name, which the first one hides.
    EXPECT_EQ(value("A", "z"), "-");
    EXPECT_EQ(value("c", "C"), "1");

    EXPECT_TRUE(document.SetValue("C", "d", "2")); // after the last entry, before the blank line
    EXPECT_EQ(value("C", "d"), "2");
    EXPECT_TRUE(document.SetValue("B", "b2", "2")); // in the middle of the file
    EXPECT_EQ(value("B", "b2"), "2");
    // The line added to B pushed this one down, so it is looked up again although nobody edited
    // it.
    EXPECT_EQ(value("C", "c"), "1");
    EXPECT_TRUE(document.SetValue("Новая", "Ключ", "3"));  // a new section at the end
    EXPECT_TRUE(document.SetValue("НОВАЯ", "ключ2", "4")); // and a key after it
    EXPECT_EQ(value("новая", "КЛЮЧ"), "3");
    EXPECT_EQ(value("новая", "КЛЮЧ2"), "4");
    EXPECT_TRUE(document.SetValue("a", "A", "5"));
    EXPECT_EQ(value("A", "a"), "5");
    EXPECT_TRUE(document.DeleteKey("B", "b"));
    EXPECT_EQ(value("B", "b"), "-");
    EXPECT_EQ(value("B", "b2"), "2");
    // Takes the header, the entry and the note below it, as the saved bytes show.
    EXPECT_TRUE(document.DeleteSection("A"));
    EXPECT_EQ(value("A", "a"), "lost"); // the second section of the name now comes first
    // With the first section gone, this reaches the second one, and both of its old entries give
    // way to y.
    EXPECT_TRUE(document.ReplaceEntries("a", {"y=6"}));
    EXPECT_EQ(value("A", "y"), "6");
    EXPECT_EQ(value("A", "z"), "-");

    // The copy needs lookups of its own: an edit to it must not show in the document, until the
    // assignment below brings it over.
    PrivateProfileDocument copy = document;
    EXPECT_TRUE(copy.SetValue("B", "b", "7"));
    EXPECT_EQ(std::string(copy.Value("B", "b").value_or("-")), "7");
    EXPECT_EQ(value("B", "b"), "-");
    document = copy;
    EXPECT_EQ(value("B", "b"), "7");

    ASSERT_TRUE(document.Save(path_));
    // The last literal is split before the 2 because a hex escape takes in every hex digit that
    // follows it. The entry d stands before the blank line that ended section C.
    EXPECT_EQ(ReadFile(), "[B]\r\nb2=2\r\nb=7\r\n[a]\r\ny=6\r\n[C]\r\nc=1\r\nd=2\r\n\r\n"
                          "[\xcd\xee\xe2\xe0\xff]\r\n\xca\xeb\xfe\xf7=3\r\n\xea\xeb\xfe\xf7"
                          "2=4\r\n");
}

TEST_F(PrivateProfileTest, FailedWritesLeaveTheFileAlone) {
    const std::string inMissingFolder = (folder_ / "missing" / "x.ini").string();
    // Cleared so that the value checked below comes from this write and not from an earlier call.
    errno = 0;
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", inMissingFolder));
    EXPECT_EQ(errno, ENOENT);

    // A path that exists but cannot be read is not an empty file to be overwritten.
    const std::string folderPath = folder_.Path().string();
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", folderPath));
    EXPECT_TRUE(std::filesystem::is_directory(folderPath));
    EXPECT_EQ(GetPrivateProfileString("S", "k", "dflt", folderPath), "dflt");

    // A key without a section is refused. With all three left out, the call succeeds and still
    // creates no file.
    EXPECT_FALSE(WritePrivateProfileString(std::nullopt, "k", "v", path_));
    EXPECT_TRUE(WritePrivateProfileString(std::nullopt, std::nullopt, std::nullopt, path_));
    EXPECT_FALSE(std::filesystem::exists(path_));
}

TEST_F(PrivateProfileTest, WhatIsNotARegularFileReadsAsUnreadableAndIsNeverWritten) {
    // Taken before the files are made and opened, since opening some kinds, such as a FIFO, can
    // block for good.
    const testing_peers::HangGuard guard;
    for (const testing_peers::NonRegularFile& file : testing_peers::MakeNonRegularFiles(folder_, "project", ".fbp")) {
        // symlink_status does not follow links, so a link replaced by a plain file would show as a
        // changed type afterwards.
        const auto type = std::filesystem::symlink_status(file.path).type();
        EXPECT_EQ(GetPrivateProfileString("PROJECT", "version", "none", file.path), "none") << file.kind;
        EXPECT_FALSE(WritePrivateProfileString("PROJECT", "version", "7", file.path)) << file.kind;
        // Read right after the failed write, before the filesystem calls below can change errno.
        EXPECT_EQ(errno, EINVAL) << file.kind;
        EXPECT_EQ(std::filesystem::symlink_status(file.path).type(), type) << file.kind;
    }
    const std::string link = testing_peers::MakeLinkToRegularFile(folder_, "link.fbp", "[PROJECT]\r\nversion=7\r\n");
    EXPECT_EQ(GetPrivateProfileString("PROJECT", "version", "none", link), "7");
}

TEST_F(PrivateProfileTest, ReplacesTheFileWholeAndKeepsItsPermissions) {
    WriteFile("[S]\r\nk=1\r\n");
    ASSERT_EQ(chmod(path_.c_str(), 0640), 0);
    EXPECT_TRUE(WritePrivateProfileString("S", "k", "2", path_));
    struct stat status {};
    ASSERT_EQ(stat(path_.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    // A single entry in the folder means that the write left no temporary file beside the result.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), std::filesystem::directory_iterator()),
              1);

    // Write and read must lead to the same file. To POSIX a backslash is an ordinary character of
    // a file name, and no folder called sub is made here.
    const std::string windowsPath = (folder_ / "sub\\name.kpf").string();
    EXPECT_TRUE(WritePrivateProfileString("S", "k", "3", windowsPath));
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 0, windowsPath), 3);
}

TEST_F(PrivateProfileTest, AWriteRemovesWhatAKilledWriteOfTheSameFileLeft) {
    WriteFile("[S]\r\nk=1\r\n");
    // Stands for an interrupted write: a hidden name built from the target's own, a marker and six
    // characters, with its content cut short. The next write of the same target has to remove it.
    std::ofstream(folder_.File(".project.fbp.velmor-save-Zz9Yy8"), std::ios::binary) << "[S]\r\nk=";
    EXPECT_TRUE(WritePrivateProfileString("S", "k", "2", path_));
    EXPECT_EQ(ReadFile(), "[S]\r\nk=2\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), std::filesystem::directory_iterator()),
              1);
}

TEST_F(PrivateProfileTest, AWriteThroughALinkKeepsTheLink) {
    const std::string target = folder_.File("elsewhere.fbp");
    std::ofstream(target, std::ios::binary) << "[S]\r\nk=1\r\n";
    std::filesystem::create_symlink(target, path_);
    EXPECT_TRUE(WritePrivateProfileString("S", "k", "2", path_));
    // Putting a new file at path_ itself would turn the link into a plain file and leave the
    // target with the old value.
    EXPECT_TRUE(std::filesystem::is_symlink(path_));
    EXPECT_EQ(ReadFile(), "[S]\r\nk=2\r\n");
}

TEST_F(PrivateProfileTest, StructsCarryAChecksum) {
    const unsigned char data[] = {0x01, 0x02, 0xFF};
    EXPECT_TRUE(WritePrivateProfileStruct("S", "data", data, sizeof data, path_));
    // The last byte is the sum of the data modulo 256: 01 + 02 + FF = 102 in hex, which leaves 02.
    EXPECT_EQ(ReadFile(), "[S]\r\ndata=0102FF02\r\n");
    unsigned char read[3] = {};
    EXPECT_TRUE(GetPrivateProfileStruct("S", "DATA", read, sizeof read, path_));
    EXPECT_EQ(std::string(read, read + 3), std::string(data, data + 3));

    // In turn: a wrong sum, one byte too few, one too many, a character that is no hex digit, and
    // nothing at all.
    const std::string_view bad[] = {"0102FF03", "0102FF", "0102FF0200", "0102FG02", ""};
    for (std::string_view text : bad) {
        ASSERT_TRUE(WritePrivateProfileString("S", "data", text, path_));
        // Filled with sevens so that data written before the check fails would show in the first
        // byte.
        unsigned char untouched[3] = {7, 7, 7};
        EXPECT_FALSE(GetPrivateProfileStruct("S", "data", untouched, sizeof untouched, path_)) << text;
        EXPECT_EQ(untouched[0], 7) << text;
    }
    // Lower-case digits are accepted as well: 0a + ff = 109 in hex, so the sum byte is 09.
    ASSERT_TRUE(WritePrivateProfileString("S", "data", "0aff09", path_));
    unsigned char pair[2] = {};
    EXPECT_TRUE(GetPrivateProfileStruct("S", "data", pair, sizeof pair, path_));
    EXPECT_EQ(pair[0], 0x0A);
    EXPECT_EQ(pair[1], 0xFF);

    // A null pointer deletes the key and leaves the header.
    EXPECT_TRUE(WritePrivateProfileStruct("S", "data", nullptr, 0, path_));
    EXPECT_EQ(ReadFile(), "[S]\r\n");
}

} // namespace
