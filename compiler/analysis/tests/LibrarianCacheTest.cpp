// The catalogue read from a data folder that the library core itself wrote: the library server is registered into
// the test's own registry, the libraries are made and saved through it, and the catalogue reads them back.

#include "compiler/analysis/LibrarianCache.h"

#include "compiler/analysis/tests/LibraryFolder.h"

namespace analysis {
namespace {

constexpr VLTargetCode Linux = testing::LinuxTarget;
constexpr VLTargetCode Windows = testing::WindowsTarget;

using testing::ArgumentSpec;
using testing::FunctionSpec;

class LibrarianCacheTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.Prepare()); }

    void SaveLibrary(const std::string& fileName, const std::string& name, const std::vector<FunctionSpec>& functions) {
        folder.SaveLibrary(fileName, name, functions);
    }

    testing::LibraryFolder folder;
    // Refers into folder, so it has to stay declared after it.
    const std::filesystem::path& dataFolder = folder.dataFolder;
};

TEST_F(LibrarianCacheTest, ReadsEveryLibraryWithItsFunctionsArgumentsAndResults) {
    // Numbers 7 and 9 are the functions' own; the catalogue indexes them 0 and 1, in the order in
    // which they were inserted.
    SaveLibrary("math.kli", "Математика",
                {{"Корень", "Sqrt", 7, {{"x", VT_R4, com::Variant(FLOAT(2.5f))}}, {VT_R4}},
                 {"Текст",
                  "Text",
                  9,
                  {{"s", VT_BSTR, com::Variant("по умолчанию")},
                   {"n", VT_I2, com::Variant(SHORT(3))},
                   {"b", VT_BOOL, std::nullopt}},
                  {VT_BSTR, VT_I2},
                  true}});
    // The constructor does the loading, so the library has to be saved before this line.
    const LibrarianCache cache(Linux);
    ASSERT_EQ(cache.GetLibraryCount(), 1);
    const CachedLibrary& library = cache.GetLibrary(0);
    EXPECT_EQ(library.GetName(), "Математика");
    EXPECT_EQ(library.GetDescription(), "Описание Математика");
    ASSERT_EQ(cache.GetFunctionCount(), 2);
    const CachedFunction& text = cache.GetFunction(1);
    EXPECT_EQ(&text.GetLibrary(), &library);
    EXPECT_EQ(text.GetNumber(), 9u);
    EXPECT_EQ(text.GetName1(), "Текст");
    EXPECT_EQ(text.GetName2(), "Text");
    EXPECT_TRUE(text.IsArgsCountIndefinite());
    EXPECT_FALSE(text.IsNumbering());
    ASSERT_EQ(text.GetArgCount(), 3);
    // A string default is kept whole, as every other default.
    EXPECT_TRUE(text.GetArg(0).IsValue());
    ASSERT_EQ(text.GetArg(0).GetValue().Type(), VT_BSTR);
    // Attach takes ownership of the string it gets, so it is given a copy made by SysAllocString;
    // the original stays with the cached default.
    EXPECT_EQ(com::Bstr::Attach(SysAllocString(text.GetArg(0).GetValue().Get().bstrVal)).ToUtf8(), "по умолчанию");
    ASSERT_EQ(text.GetArg(1).GetValue().Type(), VT_I2);
    EXPECT_EQ(text.GetArg(1).GetValue().Get().iVal, 3);
    EXPECT_FALSE(text.GetArg(2).IsValue());
    // An argument without a default has an empty variant; its declared type is still known through
    // GetType.
    EXPECT_EQ(text.GetArg(2).GetValue().Type(), VT_EMPTY);
    EXPECT_EQ(text.GetArg(2).GetType(), VT_BOOL);
    ASSERT_EQ(text.GetRetCount(), 2);
    EXPECT_EQ(text.GetRet(0).GetType(), VT_BSTR);
    EXPECT_EQ(text.GetRet(1).GetType(), VT_I2);
    const CachedFunction& root = cache.GetFunction(0);
    ASSERT_EQ(root.GetArgCount(), 1);
    EXPECT_FLOAT_EQ(root.GetArg(0).GetValue().Get().fltVal, 2.5f);
}

TEST_F(LibrarianCacheTest, FindsAFunctionByEitherNameInAnyCaseAndTheFirstLibraryWins) {
    // Корень in the first library and КОРЕНЬ in the second differ in case alone, so they clash as
    // names. The second function, number 4, can still be reached by its other name, Root.
    SaveLibrary("a.kli", "Первая", {{"Корень", "Sqrt", 1, {}, {VT_R4}}, {"Модуль", "", 2, {}, {VT_R4}}});
    SaveLibrary("b.kli", "Вторая", {{"Синус", "Sin", 3, {}, {VT_R4}}, {"КОРЕНЬ", "Root", 4, {}, {VT_R8}}});
    const LibrarianCache cache(Linux);
    ASSERT_EQ(cache.GetLibraryCount(), 2);
    ASSERT_EQ(cache.GetFunctionCount(), 4);
    // The library core enumerates the libraries in the order of their file names.
    ASSERT_EQ(cache.GetLibrary(0).GetName(), "Первая");
    const struct {
        const char* name;
        int number;
    } cases[] = {
        {"Sqrt", 1},  {"SQRT", 1}, {"корень", 1}, {"Корень", 1}, {"sin", 3},
        {"СИНУС", 3}, {"root", 4}, {"модуль", 2}, {"", -1},      {"Косинус", -1},
    };
    for (const auto& [name, number] : cases) {
        const int index = cache.FindFunction(name);
        // A number of -1 in the table stands for a name that must not be found. For the others the
        // number is compared, not the index, since the number tells which of the four functions
        // was found.
        if (number < 0) {
            EXPECT_EQ(index, -1) << name;
        } else {
            // Stops before a negative index could reach GetFunction.
            ASSERT_GE(index, 0) << name;
            EXPECT_EQ(cache.GetFunction(index).GetNumber(), static_cast<uint32_t>(number)) << name;
        }
    }
    // Within a library the index counts from that library's own first function, and the empty
    // second name of Модуль does not match an empty search.
    const CachedLibrary& first = cache.GetLibrary(0);
    EXPECT_EQ(first.FindFunction("МОДУЛЬ"), 1);
    EXPECT_EQ(first.FindFunction(""), -1);
    EXPECT_EQ(first.FindFunction("sqrt"), 0);
}

TEST_F(LibrarianCacheTest, ALibraryWithoutFunctionsForTheTargetIsLeftOut) {
    // Общая has one function for both targets and one for Windows, w.kli has one for Windows.
    // Linux therefore sees 1 function in 1 library, Windows 2 + 1 = 3 functions in 2 libraries.
    SaveLibrary("a.kli", "Общая", {{"Везде", "", 1, {}, {}}, {"Windows", "", 2, {}, {}, false, false, true}});
    SaveLibrary("w.kli", "Windows", {{"ТолькоWindows", "", 3, {}, {}, false, false, true}});
    const LibrarianCache linux(Linux);
    ASSERT_EQ(linux.GetLibraryCount(), 1);
    EXPECT_EQ(linux.GetLibrary(0).GetName(), "Общая");
    EXPECT_EQ(linux.GetFunctionCount(), 1);
    EXPECT_EQ(linux.FindFunction("ТолькоWindows"), -1);
    const LibrarianCache windows(Windows);
    EXPECT_EQ(windows.GetLibraryCount(), 2);
    EXPECT_EQ(windows.GetFunctionCount(), 3);
}

TEST_F(LibrarianCacheTest, WithoutTheTargetCatalogueTheCatalogueIsEmpty) {
    SaveLibrary("a.kli", "Первая", {{"Корень", "Sqrt", 1, {}, {VT_R4}}});
    // Prepare wrote this file. The library a.kli stays in the folder, so a missing target
    // catalogue alone is enough to leave the cache empty.
    std::filesystem::remove(dataFolder / "librarian.dat");
    const LibrarianCache cache(Linux);
    EXPECT_EQ(cache.GetLibraryCount(), 0);
    EXPECT_EQ(cache.GetFunctionCount(), 0);
    EXPECT_EQ(cache.FindFunction("Корень"), -1);
}

TEST_F(LibrarianCacheTest, AnEmptyDataFolderGivesAnEmptyCatalogue) {
    // The folder still holds the target catalogue written by Prepare; what it lacks is a library
    // file.
    const LibrarianCache cache(Linux);
    EXPECT_EQ(cache.GetLibraryCount(), 0);
    EXPECT_EQ(cache.FindFunction("Sqrt"), -1);
}

} // namespace
} // namespace analysis
