/*
 * Checks the librarian document against real files: a test writes libraries into a temporary data
 * folder, opens the document over them, works through LibrarianDoc, LibraryDoc, FunctionDoc and
 * FuncArg, and compares what they report. The folder must be ready before OpenDocument, since the
 * document opens its catalogue and libraries there. Libraries, functions and arguments are
 * numbered from 1 with 0 for none, while places in the sorted lists start at 0, so a sorted place
 * is first turned into a number. Message boxes land in the fixture's recorder, where tests look
 * for the failures the user would see.
 */
#include "shelfdesk/core/LibrarianDoc.h"

#include "platform/win/AnsiCase.h"
#include "shelfdesk/core/ArgumentTypes.h"
#include "shelfdesk/core/TargetCodes.h"
#include "shelfdesk/tests/LibrarianFixture.h"

#include <filesystem>

namespace shelfdesk::testing {
namespace {

class LibrarianDocTest : public LibrarianFixture {};

// Two functions whose sorted order is the reverse of their order here: the first sorts by its
// second name as "f1", the other, having no second name, by "abc". Sorted place 0 is therefore Abc
// and place 1 is Ф1.
const std::vector<FunctionSpec> TwoFunctions{
    {"Ф1", "F1", 0, {{"x", VT_I2, std::nullopt}, {"y", VT_R4, std::nullopt}}, {VT_I2}},
    {"Abc", "", 0, {}, {}},
};

TEST_F(LibrarianDocTest, StartUpListsTheLibrariesSortedIgnoringCaseAndAnOpenedFileLast) {
    folder.SaveLibrary("b.kli", "b", {});
    folder.SaveLibrary("upper.kli", "A", {});
    const std::filesystem::path other = folder.home / "other";
    std::filesystem::create_directories(other);
    // The path is taken from the data folder and climbs out of it into `other`, so start-up does
    // not list this library and the count below stays at 2.
    folder.SaveLibrary("../../other/a.kli", "a", {});
    LibrarianDoc& librarian = OpenDocument();

    ASSERT_EQ(librarian.GetLibraryCount(), 2u);
    EXPECT_EQ(librarian.GetLibrary(librarian.GetSortedLibrary(0)).GetName(), "A");
    EXPECT_EQ(librarian.GetLibrary(librarian.GetSortedLibrary(1)).GetName(), "b");
    EXPECT_TRUE(librarian.GetLibrary(1).IsAvailable());

    // OpenFile returns a place in the sorted list, not a library number: with two libraries
    // present the new one gets place 2 but number 3. A file that can't be opened gives -1 and
    // leaves the count alone.
    EXPECT_EQ(librarian.OpenFile((other / "a.kli").string()), 2);
    EXPECT_EQ(librarian.GetLibrary(librarian.GetSortedLibrary(2)).GetName(), "a");
    EXPECT_FALSE(librarian.GetLibrary(3).IsAvailable());
    librarian.SortLibraries();
    // "A" and "a" are equal when case is ignored, so their order between themselves is left open;
    // what is certain is that "b" now comes last.
    EXPECT_NE(librarian.GetLibrary(librarian.GetSortedLibrary(2)).GetName(), "a");
    EXPECT_EQ(librarian.OpenFile((other / "missing.kli").string()), -1);
    EXPECT_EQ(librarian.GetLibraryCount(), 3u);
}

TEST_F(LibrarianDocTest, FindsALibraryByItsFileNameInAnyLetterCase) {
    folder.SaveLibrary("Lib.kli", "L", {});
    LibrarianDoc& librarian = OpenDocument();
    std::string asked = (folder.dataFolder / "LIB.KLI").string();
    // The folder part is upper-cased too, so the whole path differs in case from the saved one,
    // not just the file name. CharUpperA also covers letters outside ASCII that the temporary path
    // may hold.
    asked.replace(0, folder.dataFolder.string().size(), win::CharUpperA(folder.dataFolder.string()));
    EXPECT_EQ(librarian.FindByFileName(asked), 1u);
    // Numbers start at 1, which leaves 0 free to mean that no library has this file.
    EXPECT_EQ(librarian.FindByFileName((folder.dataFolder / "other.kli").string()), 0u);
}

TEST_F(LibrarianDocTest, WithoutTheCatalogueShowsTheMessageAndStaysEmpty) {
    // Has to happen before OpenDocument, because the catalogue is looked for while the document
    // opens.
    std::filesystem::remove(folder.dataFolder / "librarian.dat");
    LibrarianDoc& librarian = OpenDocument();
    EXPECT_FALSE(librarian.HasLibrarian());
    EXPECT_EQ(librarian.GetLibraryCount(), 0u);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Не найден файл Librarian.dat");
    EXPECT_EQ(messages.shown[0].caption, "ВНИМАНИЕ!");
    // Nothing reaches for the missing library core.
    EXPECT_EQ(librarian.CreateLibrary(), 0u);
    EXPECT_EQ(librarian.OpenFile("x.kli"), -1);
}

// The default data folder's catalogue lists no targets at all: its libraries open and save all the same.
TEST_F(LibrarianDocTest, ACatalogueWithoutTargetListsLeavesTheBindTablesWithoutColumns) {
    // Written before librarian.dat is replaced, so only the opening and the later save meet the
    // catalogue without targets.
    folder.SaveLibrary("lib.kli", "Lib", TwoFunctions);
    shelf::testing::Bytes catalogue;
    catalogue.U16(4).Append(shelf::testing::CatalogueNames());
    catalogue.U32(1).U32(7).Str("1.00").U32(0).U32(0);
    shelf::testing::WriteBytes(folder.dataFolder / "librarian.dat", catalogue.Data());
    LibrarianDoc& librarian = OpenDocument();
    ASSERT_EQ(librarian.GetLibraryCount(), 1u);
    LibraryDoc& library = librarian.GetLibrary(1);
    EXPECT_EQ(library.GetPlatformBinds().GetColumnCount(), 0u);
    // The new kind is accepted even though the table has no columns; the function simply gets no
    // row there, and Save has to cope with a bound function that is missing from the table.
    library.SetFunctionBindType(1, BindPlatform);
    EXPECT_EQ(library.GetFunction(1).GetBindType(), BindPlatform);
    EXPECT_FALSE(library.GetPlatformBinds().HasRow(&library.GetFunction(1)));
    EXPECT_TRUE(library.Save());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(LibrarianDocTest, EditingAnArgumentMarksFunctionAndLibraryAndSaveWritesAllFilesAndClearsTheFlags) {
    folder.SaveLibrary("lib.kli", "Lib", TwoFunctions);
    LibrarianDoc& librarian = OpenDocument();
    LibraryDoc& library = librarian.GetLibrary(1);
    ASSERT_EQ(library.GetFunctionCount(), 2u);
    FunctionDoc& function = library.GetFunction(library.GetSortedFunction(1));
    ASSERT_EQ(function.GetDisplayName(), "Ф1(F1)");
    EXPECT_FALSE(library.IsModified());

    // The edit is made on the argument, yet the flag has to climb to its function and on to the
    // library; the neighbouring function must stay unmarked.
    function.GetArg(2).SetName("скорость");
    EXPECT_TRUE(function.IsModified());
    EXPECT_TRUE(library.IsModified());
    EXPECT_FALSE(library.GetFunction(library.GetSortedFunction(0)).IsModified());

    // SaveLibrary may have left these files behind already. With them removed, finding them
    // afterwards proves that this Save wrote all four.
    for (const char* copy : {"lib_wn.kls", "lib_lx.kls", "lib_qx.kls", "lib.kli"}) {
        std::filesystem::remove(folder.dataFolder / copy);
    }
    ASSERT_TRUE(library.Save());
    EXPECT_FALSE(library.IsModified());
    EXPECT_FALSE(function.IsModified());
    for (const char* written : {"lib.kli", "lib_wn.kls", "lib_lx.kls", "lib_qx.kls"}) {
        EXPECT_TRUE(std::filesystem::exists(folder.dataFolder / written)) << written;
    }

    // A library core of its own reads the change back.
    document.reset();
    LibrarianDoc& again = OpenDocument();
    // References taken from the first document must not be used once it is reset, so the library
    // and its function are looked up again in the new one.
    LibraryDoc& reread = again.GetLibrary(1);
    EXPECT_EQ(reread.GetFunction(reread.GetSortedFunction(1)).GetArg(2).GetName(), "скорость");
}

// The bind table works as a buffer: SetCell changes the table alone, and Save carries the cells
// over to the library object. Asking that object before and after Save shows both halves: 0 for
// Linux at first, then 1.
TEST_F(LibrarianDocTest, SupportFlagsReachTheLibraryOnlyWhenSaved) {
    folder.SaveLibrary("lib.kli", "Lib", {{"Bound", "", 0, {}, {}, false, false, true}});
    LibrarianDoc& librarian = OpenDocument();
    LibraryDoc& library = librarian.GetLibrary(1);
    FunctionDoc& function = library.GetFunction(1);
    // The last `true` in the spec is what makes the function platform-bound and so gives it a row
    // in the platform table. The row starts with Windows set and Linux clear.
    ASSERT_EQ(function.GetBindType(), BindPlatform);
    const shelf::CTargetCode linux{0x0104, 0x0202, 8};
    const shelf::CTargetCode windows{0x0103, 0x0101, 7};
    EXPECT_TRUE(library.GetPlatformBinds().GetCell(&function, windows));
    EXPECT_FALSE(library.GetPlatformBinds().GetCell(&function, linux));
    library.GetPlatformBinds().SetCell(&function, linux, true);
    LONG support = 0;
    library.GetObject()->get_SupportTarget(function.GetObject(), linux, &support);
    EXPECT_EQ(support, 0);
    ASSERT_TRUE(library.Save());
    library.GetObject()->get_SupportTarget(function.GetObject(), linux, &support);
    EXPECT_EQ(support, 1);

    // A move to the other kind takes the row to the other table with clear cells.
    library.SetFunctionBindType(1, BindPlatformType);
    EXPECT_FALSE(library.GetPlatformBinds().HasRow(&function));
    EXPECT_FALSE(library.GetPlatformTypeBinds().GetCell(&function, shelf::CTargetCode{0x0104, 0x0203, 8}));
}

TEST_F(LibrarianDocTest, AWrongPasswordRefusesAndTheRightOneUnlocks) {
    SaveLockedLibrary("locked.kli", "Locked", "Пароль1");
    LibrarianDoc& librarian = OpenDocument();
    ASSERT_EQ(librarian.GetLibraryCount(), 1u);
    LibraryDoc& library = librarian.GetLibrary(1);
    EXPECT_FALSE(library.IsEditable());

    // Differs from the real password only in the case of its first letter, so the comparison must
    // be exact, unlike that of file names.
    EXPECT_FALSE(librarian.Unlock(1, "пароль1"));
    EXPECT_FALSE(library.IsEditable());
    // A locked library ignores the change without an error; a caller learns of it only by asking
    // IsEditable or reading the name back.
    library.SetName("changed");
    EXPECT_EQ(library.GetName(), "Locked");

    EXPECT_TRUE(librarian.Unlock(1, "Пароль1"));
    EXPECT_TRUE(library.IsEditable());
    // Succeeds because the library has a password; without one Lock returns false and the library
    // stays editable, as the next test shows.
    EXPECT_TRUE(librarian.Lock(1));
    EXPECT_FALSE(library.IsEditable());
}

TEST_F(LibrarianDocTest, LockingALibraryWithoutPasswordFailsAndLeavesItUnlocked) {
    folder.SaveLibrary("open.kli", "Open", {});
    LibrarianDoc& librarian = OpenDocument();
    EXPECT_FALSE(librarian.Lock(1));
    EXPECT_TRUE(librarian.GetLibrary(1).IsEditable());
}

TEST_F(LibrarianDocTest, AFailedSaveShowsTheReasonAndKeepsTheFlags) {
    folder.SaveLibrary("lib.kli", "Lib", TwoFunctions);
    LibrarianDoc& librarian = OpenDocument();
    LibraryDoc& library = librarian.GetLibrary(1);
    // Neither folder in this path exists, so the save can't create its file. The file name is the
    // only thing changed, and the library must still count as modified after the failure.
    library.SetFileName((folder.home / "missing" / "folder" / "lib.kli").string());
    EXPECT_FALSE(library.Save());
    EXPECT_TRUE(library.IsModified());
    ASSERT_EQ(messages.shown.size(), 1u);
    // The reason's wording is left open; it only has to be there.
    EXPECT_FALSE(messages.shown[0].text.empty());
    EXPECT_EQ(messages.shown[0].caption, "Библиотекарь Velmorа");
}

TEST_F(LibrarianDocTest, NamesAndNumbersOfFunctions) {
    folder.SaveLibrary("lib.kli", "Lib", TwoFunctions);
    LibrarianDoc& librarian = OpenDocument();
    LibraryDoc& library = librarian.GetLibrary(1);
    // Sorted by the keys "abc" and "f1".
    EXPECT_EQ(library.GetFunction(library.GetSortedFunction(0)).GetDisplayName(), "Abc");
    FunctionDoc& function = library.GetFunction(library.GetSortedFunction(1));
    EXPECT_EQ(function.GetSortKey(), "f1");
    // A function of a library that is not a system one keeps no number.
    function.SetNumber(17);
    EXPECT_EQ(function.GetNumber(), 0u);
    // The call counts as an edit all the same: the flag is set although the number reads back as
    // 0.
    EXPECT_TRUE(function.IsModified());
}

// Default values through a real argument: what is stored and what is shown again.
struct DefaultCase {
    // Type given to the argument through Assign, replacing the VT_I2 it was saved with.
    std::uint16_t type;
    const char* typed;
    // Text read back after the value has gone through the argument's type, so it may differ from
    // `typed`.
    const char* shown;
};

class DefaultTextTest : public LibrarianFixture, public ::testing::WithParamInterface<DefaultCase> {};

TEST_P(DefaultTextTest, StoresAndShowsTheDefaultValue) {
    folder.SaveLibrary("lib.kli", "Lib", {{"F", "", 0, {{"x", VT_I2, std::nullopt}}, {}}});
    LibrarianDoc& librarian = OpenDocument();
    FuncArg& arg = librarian.GetLibrary(1).GetFunction(1).GetArg(1);
    EXPECT_EQ(arg.GetDefaultText(), "");
    arg.Assign(FuncArgData{"x", GetParam().type, 1, GetParam().typed});
    EXPECT_EQ(arg.GetDefaultText(), GetParam().shown);
}

// Text is converted to the type and back. VT_R4 comes back with six decimals. VT_I2 keeps the
// leading number, so "12abc" gives 12 and "x" gives 0. VT_BOOL turns 5 into 1, and VT_BSTR returns
// the text unchanged.
INSTANTIATE_TEST_SUITE_P(Types, DefaultTextTest,
                         ::testing::Values(DefaultCase{VT_R4, "1.5", "1.500000"}, DefaultCase{VT_I2, "12abc", "12"},
                                           DefaultCase{VT_I2, "x", "0"}, DefaultCase{VT_I2, "-3", "-3"},
                                           DefaultCase{VT_BOOL, "5", "1"}, DefaultCase{VT_BOOL, "0", "0"},
                                           DefaultCase{VT_BSTR, "текст", "текст"},
                                           // Types without default values: no default, and no failure.
                                           DefaultCase{VT_I4, "7", ""}, DefaultCase{VT_R8, "2.5", ""},
                                           DefaultCase{VT_I1, "3", ""}));

TEST_F(LibrarianDocTest, AnArgumentOfATypeWithoutDefaultsShowsNoDefaultEvenWhenTheLibrarySaysItHasOne) {
    folder.SaveLibrary("lib.kli", "Lib", {{"F", "", 0, {{"x", VT_I4, std::nullopt}}, {}}});
    LibrarianDoc& librarian = OpenDocument();
    FuncArg& arg = librarian.GetLibrary(1).GetFunction(1).GetArg(1);
    arg.SetHasDefault(true);
    EXPECT_NO_THROW(EXPECT_EQ(arg.GetDefaultText(), ""));
    // Setting the text directly throws for such a type, whereas Assign with the same kind of type,
    // as in the cases above, passes quietly and leaves no default.
    EXPECT_THROW(arg.SetDefaultText("5"), FuncArg::Error);
}

} // namespace
} // namespace shelfdesk::testing
