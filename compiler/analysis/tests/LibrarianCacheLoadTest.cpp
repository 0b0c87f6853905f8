// The catalogue as the IDE loads it: again for another target, and with the reason when the library core is not
// there.

#include "compiler/analysis/LibrarianCache.h"
#include "compiler/analysis/tests/LibraryFolder.h"
#include "testing/TemporaryFolder.h"

namespace analysis {
namespace {

using testing::LibraryFolder;
using testing::LinuxTarget;
using testing::WindowsTarget;

class LibrarianCacheLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.Prepare());
        // The three functions cover the ways a name can be given: both names, the second one
        // alone, the first one alone. The last two share the name Макс, so a lookup has to choose
        // between them.
        folder_.SaveLibrary(
            "math.kli", "Математика",
            {{"Sum",
              "Сумма",
              10,
              {{"a", VT_R4, com::Variant(1.5f)}, {"b", VT_I2, std::nullopt}, {"text", VT_BSTR, com::Variant("x")}},
              {VT_R4}},
             {"", "Макс", 11, {}, {VT_I2, VT_I2}, true},
             {"Макс", "", 12, {}, {}}});
        // The last value is windowsOnly, which leaves this library without a function for the
        // Linux target.
        folder_.SaveLibrary("window.kli", "Окна", {{"Show", "Показать", 20, {}, {}, false, false, true}});
    }

    LibraryFolder folder_;
};

TEST_F(LibrarianCacheLoadTest, ReadsTheLibrariesOfTheTarget) {
    const LibrarianCache cache(LinuxTarget);
    // The library without functions for the target is left out.
    ASSERT_EQ(cache.GetLibraryCount(), 1) << cache.GetLoadError();
    EXPECT_EQ(cache.GetLoadError(), "");
    const CachedLibrary& library = cache.GetLibrary(0);
    EXPECT_EQ(library.GetName(), "Математика");
    EXPECT_EQ(library.GetDescription(), "Описание Математика");
    ASSERT_EQ(library.GetFunctionCount(), 3);
    const CachedFunction& sum = library.GetFunction(0);
    EXPECT_EQ(sum.GetNumber(), 10u);
    EXPECT_EQ(sum.GetName1(), "Sum");
    EXPECT_EQ(sum.GetName2(), "Сумма");
    // Compares addresses: the function refers back to the library object held by the cache, not to
    // a copy.
    EXPECT_EQ(&sum.GetLibrary(), &library);
    ASSERT_EQ(sum.GetArgCount(), 3);
    EXPECT_EQ(sum.GetArg(0).GetName(), "a");
    EXPECT_EQ(sum.GetArg(0).GetType(), VT_R4);
    EXPECT_TRUE(sum.GetArg(0).IsValue());
    // The type is asserted before the union is read, because fltVal has a meaning only in a VT_R4
    // value.
    ASSERT_EQ(sum.GetArg(0).GetValue().Type(), VT_R4);
    EXPECT_EQ(sum.GetArg(0).GetValue().Get().fltVal, 1.5f);
    EXPECT_FALSE(sum.GetArg(1).IsValue());
    EXPECT_EQ(sum.GetArg(1).GetValue().Type(), VT_EMPTY);
    // A text default keeps its text too, so that an omitted text argument gets the library's default.
    ASSERT_EQ(sum.GetArg(2).GetValue().Type(), VT_BSTR);
    EXPECT_EQ(com::ToUtf8(sum.GetArg(2).GetValue().Get().bstrVal), "x");
    ASSERT_EQ(sum.GetRetCount(), 1);
    EXPECT_EQ(sum.GetRet(0).GetType(), VT_R4);
    EXPECT_TRUE(library.GetFunction(1).IsArgsCountIndefinite());
    EXPECT_EQ(cache.GetFunctionCount(), 3);
}

TEST_F(LibrarianCacheLoadTest, FindsFunctionsByEitherNameIgnoringCase) {
    const LibrarianCache cache(LinuxTarget);
    ASSERT_EQ(cache.GetLibraryCount(), 1);
    const CachedLibrary& library = cache.GetLibrary(0);
    // With a single library loaded, the index within the library and the one within the whole
    // catalogue agree. The name макс matches functions 1 and 2, and the lower index wins.
    const struct {
        const char* name;
        int inLibrary;
        int inIndex;
    } cases[] = {
        {"sum", 0, 0},
        {"СУММА", 0, 0},
        {"макс", 1, 1},
        {"Нет", -1, -1},
        // A function without a first or a second name does not answer to the empty name.
        {"", -1, -1},
    };
    for (const auto& found : cases) {
        EXPECT_EQ(library.FindFunction(found.name), found.inLibrary) << found.name;
        EXPECT_EQ(cache.FindFunction(found.name), found.inIndex) << found.name;
    }
}

TEST_F(LibrarianCacheLoadTest, AnotherTargetSeesItsOwnLibraries) {
    const LibrarianCache cache(WindowsTarget);
    ASSERT_EQ(cache.GetLibraryCount(), 2);
    EXPECT_EQ(cache.GetLibrary(1).GetName(), "Окна");
    // The catalogue index runs on across libraries: Математика has 0 to 2, so the first function
    // of Окна is 3.
    EXPECT_EQ(cache.FindFunction("показать"), 3);
}

// A reload holds the new target's functions only.
TEST_F(LibrarianCacheLoadTest, AReloadReplacesTheLibrariesAndTheFunctionIndex) {
    // Starts with four functions, three of Математика and one of Окна, so that the reload has
    // something to remove.
    LibrarianCache cache(WindowsTarget);
    ASSERT_EQ(cache.GetFunctionCount(), 4);
    ASSERT_TRUE(cache.Load(LinuxTarget));
    EXPECT_EQ(cache.GetLibraryCount(), 1);
    EXPECT_EQ(cache.GetFunctionCount(), 3);
    // The name lookup must be rebuilt along with the lists; an entry left from the first load
    // would answer with index 3, past the new end.
    EXPECT_EQ(cache.FindFunction("Показать"), -1);
    EXPECT_EQ(cache.IsNumberingName("Показать"), std::nullopt);
    EXPECT_EQ(cache.FindFunction("Сумма"), 0);
}

TEST(LibrarianCacheWithoutServerTest, IsEmptyAndSaysWhyWhenTheLibraryCoreIsNotInstalled) {
    // A fresh home in which no library server has been registered. It has to exist before the
    // cache, whose constructor already tries to load.
    testing_peers::TemporaryHome home;
    LibrarianCache cache(LinuxTarget);
    EXPECT_EQ(cache.GetLibraryCount(), 0);
    EXPECT_EQ(cache.GetFunctionCount(), 0);
    EXPECT_FALSE(cache.Load(LinuxTarget));
    EXPECT_EQ(cache.GetLoadError(), "Объект \"VelmorLibrarian\" не создан.");
}

} // namespace
} // namespace analysis
