/*
 * Each test writes a small project file, reads it with ProjectSettings and compares what the read
 * leaves behind: target, paths, file list, dictionaries and the events sent to the translation
 * context. The fixture does the writing and reading, turns a dictionary into text for comparison,
 * and gathers the events in a transcript. Some tests read several times through one fixture, so
 * settings, path and transcript carry over from one read to the next there. The tests also fix
 * which faults are refused without an event and which leave a line in the transcript.
 */
#include "compiler/frontend/ProjectSettings.h"

#include "compiler/frontend/DataType.h"
#include "compiler/frontend/TranslationContext.h"
#include "compiler/frontend/tests/SourceFolder.h"
#include "compiler/frontend/tests/TranscriptSink.h"
#include "compiler/frontend/tests/TreeDump.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace frontend {
namespace {

using Lines = std::vector<std::string>;

// The order of the members matters: the sink is built from the folder's path, the context from the
// sink's address and the scope from the context. Destruction runs in reverse, so the scope ends
// while the context and the sink still exist. GoogleTest makes a new fixture object for each test,
// so nothing carries over between tests.
class ProjectSettingsTest : public ::testing::Test {
protected:
    // Reads a project file of the given text; the events of the read land in sink.lines.
    bool Read(const std::string& text) {
        // The path is kept because tests compare it with ProjectFile() and CurrentFileName(). The
        // Cyrillic file name puts a non-ASCII path through these reads as well. A second call in
        // the same test writes under the same name again.
        path = folder.WriteAnsi("Проект.fbp", text);
        return settings.Read(path);
    }

    // Gives one line per entry: the key, a space and the dumped tree. Lines follow the
    // dictionary's own iteration order, so an expected text checks that order too, and an empty
    // dictionary gives an empty string. The key is printed beside the tree, whose Identifier
    // repeats the name, so a mismatch between the two would show.
    template <class Info> std::string Dump(const ProjectSettings::Dictionary<Info>& dictionary) {
        std::string dump;
        for (const auto& [name, info] : dictionary)
            dump += name + " " + testing::DumpTree(info.get(), true) + "\n";
        return dump;
    }

    testing::SourceFolder folder;
    // Given the folder's path, the transcript can show it as $DIR, which keeps the expected events
    // independent of where the folder lies.
    testing::TranscriptSink sink{folder.Path()};
    TranslationContext context{&sink};
    // ProjectSettings is handed neither the context nor the sink, so this scope has to be open
    // during a read for its events to arrive in the transcript.
    TranslationContext::Scope scope{context};
    ProjectSettings settings;
    std::string path;
};

// Ends with a line break and holds no dictionary section, so a test can append [VARIABLES] and
// [CONSTANTS] directly. The doubled backslash is a single one in the file.
const char* const HeadOfVersion7 = "[PROJECT]\n"
                                   "version=7\n"
                                   "target_rts=259\n"
                                   "target_os=513\n"
                                   "target_ver=131073\n"
                                   "path=Базы\\Контроллер 1\n"
                                   "variablecontrol=1\n"
                                   "files=0\n";

TEST_F(ProjectSettingsTest, ReadsTheTargetAndPathsOfAVersion7File) {
    ASSERT_TRUE(Read(HeadOfVersion7));
    EXPECT_EQ(settings.Folder(), folder.Path());
    EXPECT_EQ(settings.ProjectFile(), path);
    EXPECT_EQ(settings.Target().m_rts, 259);
    EXPECT_EQ(settings.Target().m_os, 513);
    EXPECT_EQ(settings.Target().m_ver, 131073u);
    // The backslash written in the file comes back as a forward slash.
    EXPECT_EQ(settings.ControllerDbFolder(), "Базы/Контроллер 1");
    EXPECT_TRUE(settings.VariableCheck());
    EXPECT_TRUE(settings.Files().empty());
    EXPECT_TRUE(settings.Constants().empty());
    // A successful read leaves the project file as the context's current file.
    EXPECT_EQ(context.CurrentFileName(), path);
    EXPECT_EQ(sink.lines, Lines{});
}

TEST_F(ProjectSettingsTest, AcceptsVersions4And6AndRefusesOthersSilently) {
    for (const int version : {4, 6, 7})
        EXPECT_TRUE(Read("[PROJECT]\nversion=" + std::to_string(version) + "\n")) << version;
    // These files name a target, unlike the accepted ones above, so that a refused read which
    // stored it would be noticed.
    for (const int version : {0, 2, 3, 5, 8})
        EXPECT_FALSE(Read("[PROJECT]\nversion=" + std::to_string(version) + "\ntarget_rts=3\nfiles=0\n")) << version;
    // Still 0 after the last refused file, which asked for 3: the version is judged before the
    // target is taken over.
    EXPECT_EQ(settings.Target().m_rts, 0);
    EXPECT_EQ(sink.lines, Lines{});
}

TEST_F(ProjectSettingsTest, AMissingFileIsRefusedSilently) {
    EXPECT_FALSE(settings.Read(folder.File("none.fbp")));
    EXPECT_EQ(sink.lines, Lines{});
}

TEST_F(ProjectSettingsTest, FilesAreKeptInCodePageByteOrderUpToTheFirstGap) {
    // FILE6 is the gap, and FILE7 lies both behind it and beyond the count of 6. The two Cyrillic
    // names tell the byte orders apart: in Windows-1251 ё is B8 and Ю is DE, so ё comes first,
    // while in UTF-8 they are D1 91 and D0 AE, which would put Ю first.
    ASSERT_TRUE(Read("[PROJECT]\nversion=7\nfiles=6\n"
                     "[FILE1]\nname=b.lg\n[FILE2]\nname=A.dfb\n[FILE3]\nname=a.lg\n"
                     "[FILE4]\nname=Папка\\ёж.lg\n[FILE5]\nname=Папка\\Юг.lg\n[FILE7]\nname=after-gap.lg\n"));
    const std::vector<std::string> files(settings.Files().begin(), settings.Files().end());
    EXPECT_EQ(files, (std::vector<std::string>{"A.dfb", "a.lg", "b.lg", "Папка/ёж.lg", "Папка/Юг.lg"}));
}

TEST_F(ProjectSettingsTest, AGapInTheFileSectionsEndsTheList) {
    // FILE3 is within the count of 3 and still left out, so it is the missing FILE2 that ends the
    // list. The read succeeds all the same, whereas a missing dictionary entry makes it fail.
    ASSERT_TRUE(Read("[PROJECT]\nversion=7\nfiles=3\n[FILE1]\nname=first.lg\n[FILE3]\nname=third.lg\n"));
    EXPECT_EQ(std::vector<std::string>(settings.Files().begin(), settings.Files().end()),
              std::vector<std::string>{"first.lg"});
}

TEST_F(ProjectSettingsTest, BuildsTheDictionariesWithTheirPositions) {
    // The explicit std::string is needed because two character pointers cannot be added. A
    // position is made of the section's table_id and the entry's id, so var1 stands at 320,11. A
    // dimension above zero makes an entry an array, as with var2; a dimension of 0 (var1) or none
    // at all (var3) leaves it a plain variable.
    ASSERT_TRUE(Read(std::string(HeadOfVersion7) + "[VARIABLES]\n"
                                                   "table_id=320\n"
                                                   "count=4\n"
                                                   "var1_id=11\nvar1_name=Уровень\nvar1_type=int16\nvar1_value=12abc\n"
                                                   "var1_dimension=0\n"
                                                   "var2_id=12\nvar2_name=Таблица\nvar2_type=REAL\nvar2_dimension=10\n"
                                                   "var3_id=13\nvar3_name=Имя\nvar3_type=String\nvar3_value=насос\n"
                                                   "var4_id=14\nvar4_name=Пусто\nvar4_type=STRING\nvar4_value=\n"
                                                   "[CONSTANTS]\n"
                                                   "table_id=321\n"
                                                   "count=4\n"
                                                   "const1_id=21\nconst1_name=Предел\nconst1_type=Real64\n"
                                                   "const1_value=2.5\n"
                                                   "const2_id=22\nconst2_name=Включено\nconst2_type=bool\n"
                                                   "const2_value=1\n"
                                                   "const3_id=23\nconst3_name=Пустая\nconst3_type=STRING\n"
                                                   "const4_id=24\nconst4_name=Шаг\nconst4_type=INT32\n"
                                                   "const4_value=-40 шагов\n"));
    // Entries come out ordered by name, not in file order: Предел is the first in the file and the
    // second here. A constant's value carries the constant's own type, "-40 шагов" reads as -40,
    // and const3, which has no value, is left out without failing the read.
    EXPECT_EQ(Dump(settings.Constants()),
              "Включено (ConstantInfo@321,22 type=303 (Identifier@321,22 \"Включено\") "
              "(IntegerConstant@321,22 1 type=303))\n"
              "Предел (ConstantInfo@321,21 type=314 (Identifier@321,21 \"Предел\") "
              "(RealConstant@321,21 2.5 type=314))\n"
              "Шаг (ConstantInfo@321,24 type=307 (Identifier@321,24 \"Шаг\") (IntegerConstant@321,24 -40 type=307))\n");
    // Variables' values are typed by the analysis; "12abc" reads as 12; an empty string is left out.
    EXPECT_EQ(Dump(settings.Variables()),
              "Имя (VariableInfo@320,13 type=304 (Identifier@320,13 \"Имя\") (StringConstant@320,13 \"насос\"))\n"
              "Уровень (VariableInfo@320,11 type=306 (Identifier@320,11 \"Уровень\") "
              "(IntegerConstant@320,11 12 type=0))\n");
    // The number below the array is its dimension, held as an untyped integer constant.
    EXPECT_EQ(Dump(settings.Arrays()), "Таблица (ArrayInfo@320,12 type=313 (Identifier@320,12 \"Таблица\") "
                                       "(IntegerConstant@320,12 10 type=0))\n");
    EXPECT_EQ(sink.lines, Lines{});
}

TEST_F(ProjectSettingsTest, TypeNamesAreTheLatinOnesInAnyCase) {
    // INT and REAL are short forms that give the same codes as INT16 and REAL32. A name must match
    // as a whole: INTEGER, a name with a space inside and the empty name give no code.
    const struct {
        const char* name;
        std::optional<int> code;
    } cases[] = {
        {"BOOL", DataType::Logical},
        {"int", DataType::Integer16},
        {"Int8", DataType::Integer8},
        {"INT16", DataType::Integer16},
        {"int32", DataType::Integer32},
        {"INT64", DataType::Integer64},
        {"real", DataType::Real32},
        {"REAL32", DataType::Real32},
        {"Real64", DataType::Real64},
        {"string", DataType::String},
        {"Цел16", std::nullopt},
        {"INTEGER", std::nullopt},
        {"", std::nullopt},
        {"REAL 32", std::nullopt},
    };
    for (const auto& [name, code] : cases)
        EXPECT_EQ(ProjectSettings::TypeCode(name), code) << name;
}

// Each project fails to read with the events given: duplicates are reported at their dictionary entry, the
// other faults silently.
TEST_F(ProjectSettingsTest, RefusesFaultyDictionaries) {
    const std::string head = "[PROJECT]\nversion=7\n";
    // Constants, variables and arrays share one set of names, compared without regard to case in
    // Cyrillic as well as Latin: Шаг clashes with ШАГ just as K does with k. The entry that comes
    // later in the file is the one reported, at its own table_id and id. The third case expects
    // two events, so a duplicate makes the read fail without stopping it.
    const struct {
        const char* what;
        std::string dictionaries;
        Lines events;
    } cases[] = {
        {"a variable named like a constant in another case",
         "[CONSTANTS]\ntable_id=321\ncount=1\nconst1_id=5\nconst1_name=K\nconst1_type=INT\nconst1_value=1\n"
         "[VARIABLES]\ntable_id=320\ncount=1\nvar1_id=7\nvar1_name=k\nvar1_type=INT\nvar1_dimension=0\n",
         {"error $DIR/Проект.fbp(320,7) 6: Идентификатор 'k', используемый при объявлении переменной, не является "
          "уникальным."}},
        {"two constants of one name",
         "[CONSTANTS]\ntable_id=321\ncount=2\nconst1_id=5\nconst1_name=Шаг\nconst1_type=INT\nconst1_value=1\n"
         "const2_id=6\nconst2_name=ШАГ\nconst2_type=INT\nconst2_value=2\n",
         {"error $DIR/Проект.fbp(321,6) 9: Идентификатор 'ШАГ', используемый при объявлении константы, не является "
          "уникальным."}},
        {"an array named like a variable, after a duplicate constant: every part is read",
         "[CONSTANTS]\ntable_id=321\ncount=2\nconst1_id=5\nconst1_name=A\nconst1_type=INT\nconst1_value=1\n"
         "const2_id=6\nconst2_name=a\nconst2_type=INT\nconst2_value=2\n"
         "[VARIABLES]\ntable_id=320\ncount=2\nvar1_id=7\nvar1_name=M\nvar1_type=INT\nvar1_dimension=0\n"
         "var2_id=8\nvar2_name=m\nvar2_type=INT\nvar2_dimension=4\n",
         {"error $DIR/Проект.fbp(321,6) 9: Идентификатор 'a', используемый при объявлении константы, не является "
          "уникальным.",
          "error $DIR/Проект.fbp(320,8) 13: Идентификатор 'm', используемый при объявлении массива, не является "
          "уникальным."}},
        {"a Russian type name", "[VARIABLES]\ncount=1\nvar1_name=X\nvar1_type=Цел16\n", {}},
        {"a missing type", "[CONSTANTS]\ncount=1\nconst1_name=X\nconst1_value=1\n", {}},
        {"a missing name", "[VARIABLES]\ncount=2\nvar1_name=X\nvar1_type=INT\nvar2_type=INT\n", {}},
        {"an array without a type", "[VARIABLES]\ncount=1\nvar1_name=X\nvar1_dimension=3\n", {}},
    };
    for (const auto& [what, dictionaries, events] : cases) {
        // The transcript grows from read to read; without this, a case would also be compared with
        // the events of those before it.
        sink.lines.clear();
        EXPECT_FALSE(Read(head + dictionaries)) << what;
        EXPECT_EQ(sink.lines, events) << what;
    }
}

// A count far beyond the entries the file holds is not trusted: the arrays part, which passes over every entry that
// is no array, ends at the last entry instead of going through two thousand million numbers. The variables part
// still fails at the first missing entry, as with any count larger than the entries.
TEST_F(ProjectSettingsTest, ACountBeyondTheEntriesEndsAtTheLastEntry) {
    // The count still fits a signed 32-bit integer, so it is taken as a number and not lost to
    // overflow. Entry 1 is an array and entry 2, having no dimension, a variable, which gives both
    // parts something to find before entry 3 turns out to be missing.
    EXPECT_FALSE(Read("[PROJECT]\nversion=7\n[VARIABLES]\ntable_id=320\ncount=2000000000\nvar1_id=4\nvar1_name=Ряд\n"
                      "var1_type=INT\nvar1_dimension=10\nvar2_id=5\nvar2_name=Х\nvar2_type=REAL\n"));
    // What was gathered before the failure stays readable: the array here, and the one variable
    // below.
    EXPECT_EQ(Dump(settings.Arrays()), "Ряд (ArrayInfo@320,4 type=306 (Identifier@320,4 \"Ряд\") "
                                       "(IntegerConstant@320,4 10 type=0))\n");
    EXPECT_EQ(settings.Variables().size(), 1u);
    EXPECT_TRUE(sink.lines.empty());
}

// A project file is Windows-1251: one stored in UTF-8 with a byte-order mark would read as a file without a
// [PROJECT] section and with garbled names. It is refused with a line that says why, and no error of its own, so
// that a program's translation still reports the project file's format error.
TEST_F(ProjectSettingsTest, AFileStoredInUtf8IsRefusedWithALineThatSaysSo) {
    // Written as raw bytes, past the fixture's Read, so that the byte-order mark and the UTF-8
    // name reach the file unchanged. The last hex escape ends at the bracket; a following hex
    // digit would have been taken into it.
    path = folder.WriteBytes("Проект.fbp", "\xEF\xBB\xBF[PROJECT]\r\nversion=7\r\nfiles=1\r\n[FILE1]\r\n"
                                           "name=Насосная.lg\r\n");
    EXPECT_FALSE(settings.Read(path));
    EXPECT_TRUE(settings.Files().empty());
    EXPECT_EQ(sink.lines, Lines{"message: Файл проекта '$DIR/Проект.fbp' сохранён в кодировке UTF-8, а не в кодировке "
                                "Windows-1251 файлов проекта."});
    EXPECT_EQ(context.ErrorCount(), 0u);

    // The same text in Windows-1251 is a sound project.
    sink.lines.clear();
    // The same settings object is used again, so a refusal must not keep a later read from
    // succeeding.
    EXPECT_TRUE(Read("[PROJECT]\nversion=7\nfiles=1\n[FILE1]\nname=Насосная.lg\n"));
    EXPECT_EQ(std::vector<std::string>(settings.Files().begin(), settings.Files().end()),
              std::vector<std::string>{"Насосная.lg"});
    EXPECT_TRUE(sink.lines.empty());
}

TEST_F(ProjectSettingsTest, MalformedLinesAreSkipped) {
    // The version line has blanks around key and value; unless they were trimmed, no version would
    // be found and the read would fail. "[FILE1" without its closing bracket opens no section, and
    // the proper header after it still works. The quotes around main.lg are not part of the name.
    ASSERT_TRUE(Read("garbage before any section\n"
                     "[PROJECT]\n"
                     "this line has no equals sign\n"
                     "=value without a key\n"
                     "  version = 7  \n"
                     "files=1\n"
                     "[FILE1\n"
                     "[FILE1]\n"
                     "name=\"main.lg\"\n"));
    EXPECT_EQ(std::vector<std::string>(settings.Files().begin(), settings.Files().end()),
              std::vector<std::string>{"main.lg"});
}

} // namespace
} // namespace frontend
