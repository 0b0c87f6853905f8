/*
 * Checks the cache of library functions against small library files written for each test. A cache
 * loads in its constructor for one target, and Load replaces its contents for another. Functions
 * can be reached through their library or through one index that runs across all the loaded
 * libraries, and records are handed out as shared pointers that outlive a reload. The last test
 * runs without the library server and expects an empty cache with an error text.
 */
#include "studio/project/LibrarianCache.h"

#include "compiler/analysis/tests/LibraryFolder.h"
#include "testing/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace studio {

namespace {

using analysis::testing::ArgumentSpec;
using analysis::testing::FunctionSpec;
using analysis::testing::LibraryFolder;
using analysis::testing::LinuxTarget;
using analysis::testing::WindowsTarget;

class LibrarianCacheTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.Prepare());
        // Functions 11 and 12 share the name "Макс", one in its second name and the other in its
        // first, which gives the lookup test a duplicate to resolve. Function 11 also carries the
        // flag for an indefinite argument count.
        folder_.SaveLibrary(
            "math.kli", "Математика",
            {{"Sum",
              "Сумма",
              10,
              {{"a", VT_R4, com::Variant(1.5f)}, {"b", VT_I2, std::nullopt}, {"text", VT_BSTR, com::Variant("x")}},
              {VT_R4}},
             {"", "Макс", 11, {}, {VT_I2, VT_I2}, true},
             {"Макс", "", 12, {}, {}}});
        // The only function here is not available to LinuxTarget, so the whole library disappears
        // for that target and appears for WindowsTarget.
        folder_.SaveLibrary("window.kli", "Окна", {{"Show", "Показать", 20, {}, {}, false, false, true}});
    }

    LibraryFolder folder_;
};

TEST_F(LibrarianCacheTest, ReadsTheLibrariesOfTheTarget) {
    const LibrarianCache cache(LinuxTarget);
    // The library without functions for the target is left out.
    ASSERT_EQ(cache.GetLibraryCount(), 1) << cache.GetLoadError();
    const std::shared_ptr<const CachedLibrary> library = cache.GetLibrary(0);
    EXPECT_EQ(library->GetName(), "Математика");
    EXPECT_EQ(library->GetDescription(), "Описание Математика");
    ASSERT_EQ(library->GetFunctionCount(), 3);
    const CachedFunction& sum = library->GetFunction(0);
    EXPECT_EQ(sum.GetNumber(), 10u);
    EXPECT_EQ(sum.GetName1(), "Sum");
    EXPECT_EQ(sum.GetName2(), "Сумма");
    // Addresses are compared: the function must refer to the very library object that was handed
    // out, not to a copy.
    EXPECT_EQ(&sum.GetLibrary(), library.get());
    ASSERT_EQ(sum.GetArgCount(), 3);
    EXPECT_EQ(sum.GetArg(0).GetName(), "a");
    EXPECT_EQ(sum.GetArg(0).GetType(), VT_R4);
    EXPECT_EQ(sum.GetArg(0).IsValue(), 1);
    ASSERT_EQ(sum.GetArg(0).GetValue().Type(), VT_R4);
    EXPECT_EQ(sum.GetArg(0).GetValue().Get().fltVal, 1.5f);
    EXPECT_EQ(sum.GetArg(1).IsValue(), 0);
    // An argument without a default reports VT_EMPTY instead of its declared VT_I2, so IsValue has
    // to be asked before the value is used.
    EXPECT_EQ(sum.GetArg(1).GetValue().Type(), VT_EMPTY);
    // A text default keeps its type but not its value.
    EXPECT_EQ(sum.GetArg(2).GetValue().Type(), VT_BSTR);
    // Code that reads a text default has to cope with a null pointer even though the type says
    // VT_BSTR.
    EXPECT_EQ(sum.GetArg(2).GetValue().Get().bstrVal, nullptr);
    ASSERT_EQ(sum.GetRetCount(), 1);
    EXPECT_EQ(sum.GetRet(0).GetType(), VT_R4);
    EXPECT_EQ(library->GetFunction(1).IsArgsCountIndefinite(), 1);
    EXPECT_EQ(cache.GetFunctionCount(), 3);
}

// "макс" fits functions 1 and 2, and the first one wins in both searches. An unknown name gives
// -1. The two columns agree only because a single library is loaded, so its positions and those of
// the common index coincide.
TEST_F(LibrarianCacheTest, FindsFunctionsByEitherNameIgnoringCase) {
    const LibrarianCache cache(LinuxTarget);
    ASSERT_EQ(cache.GetLibraryCount(), 1);
    const CachedLibrary& library = *cache.GetLibrary(0);
    const struct {
        const char* name;
        int inLibrary;
        int inIndex;
    } cases[] = {
        {"sum", 0, 0},
        {"СУММА", 0, 0},
        {"макс", 1, 1},
        {"Нет", -1, -1},
    };
    for (const auto& found : cases) {
        EXPECT_EQ(library.FindFunction(found.name), found.inLibrary) << found.name;
        EXPECT_EQ(cache.FindFunction(found.name), found.inIndex) << found.name;
    }
}

TEST_F(LibrarianCacheTest, AnotherTargetSeesItsOwnLibraries) {
    const LibrarianCache cache(WindowsTarget);
    ASSERT_EQ(cache.GetLibraryCount(), 2);
    EXPECT_EQ(cache.GetLibrary(1)->GetName(), "Окна");
    // The common index goes on from one library to the next: the three functions of the first take
    // 0 to 2, so the only function of the second is 3.
    EXPECT_EQ(cache.FindFunction("показать"), 3);
}

// A reload holds the new target's functions only; what a caller kept of the old load stays readable.
TEST_F(LibrarianCacheTest, AReloadReplacesTheFunctionIndexAndKeepsHeldRecords) {
    LibrarianCache cache(WindowsTarget);
    ASSERT_EQ(cache.GetFunctionCount(), 4);
    // Held across the reload on purpose. Its library is no longer in the cache afterwards, yet
    // GetLibrary() on the record must still work, so holding a function has to keep its library
    // alive too.
    const std::shared_ptr<const CachedFunction> kept = cache.GetFunction(3);
    // Load answers 1 on success; the test without the server shows 0 for failure.
    ASSERT_EQ(cache.Load(LinuxTarget), 1);
    EXPECT_EQ(cache.GetLibraryCount(), 1);
    EXPECT_EQ(cache.GetFunctionCount(), 3);
    EXPECT_EQ(cache.FindFunction("Показать"), -1);
    EXPECT_EQ(kept->GetName2(), "Показать");
    EXPECT_EQ(kept->GetLibrary().GetName(), "Окна");
}

TEST(LibrarianCacheWithoutServerTest, IsEmptyWhenTheLibraryCoreIsNotInstalled) {
    // The temporary home must exist before the cache is constructed, because the constructor
    // already tries to load. That attempt fails without throwing and leaves the counts at 0.
    testing_peers::TemporaryHome home;
    LibrarianCache cache(LinuxTarget);
    EXPECT_EQ(cache.GetLibraryCount(), 0);
    EXPECT_EQ(cache.GetFunctionCount(), 0);
    EXPECT_EQ(cache.Load(LinuxTarget), 0);
    EXPECT_EQ(cache.GetLoadError(), "Объект \"VelmorLibrarian\" не создан.");
}

} // namespace

} // namespace studio
