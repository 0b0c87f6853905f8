// The library manager over the real library core: libraries saved into a data folder of the test's own, their
// modules loaded from the build's folder, the two function tables and the modules' entry points.

#include "probe/VLShelfMgr.h"

#include "common/DllLoad.h"
#include "interfaces/IVLShelf.h"
#include "platform/com/Com.h"
#include "platform/win/CodePage.h"
#include "shelf/CTargetCode.h"
#include "shelf/tests/CatalogueFixture.h"
#include "shelf/tests/ShelfTestFiles.h"
#include "testing/ControllerFolder.h"
#include "testing/TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using probe::VLShelfMgr;

// The test module writes the code it is given in decimal, so this target appears in the traces as
// "Init 260,514,8".
constexpr VLTargetCode Station{0x0104, 0x0202, 8};
// SaveLibrary files the module name under this code rather than under Station, and a manager
// constructed for Station still has to find it.
constexpr VLTargetCode ImplementationTarget{0, 0x0100, 0};

// For an ordinary library either name finds the function, and name2 may be empty. executeName is
// the entry looked up in the library's module: {2, "Функция", "Alias", "TestSum"} answers to both
// "функция" and "alias" with the address of TestSum.
struct FunctionSpec {
    std::uint32_t number;
    std::string name1, name2, executeName;
};

// Each test saves its libraries first and constructs the manager afterwards, then compares what
// the manager serves with the fixture's own handle to the test module. The trace lives inside that
// module, so calls made through the manager can be read back through the handle.
class VLShelfMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* bin = std::getenv("VELMOR_BIN");
        ASSERT_NE(bin, nullptr);
        bin_ = std::string(bin) + "/";
        data_ = home_ / "SPC TAMO" / "Tamoplex";
        std::filesystem::create_directories(data_ / "LOG");
        shelf::testing::WriteBytes(data_ / "librarian.dat", shelf::testing::CatalogueV4().Data());
        // SaveLibrary creates the library core by its class id, which needs this registration to
        // have succeeded.
        const std::string command = bin_ + "velmorreg " + bin_ + "VLShelf.so >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code, so both a normal exit and a code
        // of 0 are checked.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        module_ = common::DllLoad(bin_ + "VelmorTestLibrary.so");
        // The module may still hold a trace from earlier calls in this process, and the tests
        // compare the whole text, so it has to start empty.
        reinterpret_cast<void (*)()>(module_.GetProc("TestLibraryReset"))();
    }
    // The file argument serves as both the library's name and the stem of its .kli file, so saving
    // "a" again writes to the same path. A failed ASSERT here leaves only this helper: the calling
    // test is marked failed but runs on.
    void SaveLibrary(const std::string& file, bool system, const std::string& implementation,
                     const std::vector<FunctionSpec>& functions) {
        com::ComPtr<IVLShelf> librarian;
        ASSERT_EQ(CoCreateInstance(CLSID_VelmorLibrarian, nullptr, CLSCTX_ALL, IID_IVLShelf, librarian.VoidOut()),
                  S_OK);
        ASSERT_EQ(librarian->Open(nullptr, nullptr), S_OK);
        com::ComPtr<IVLLibrary> library;
        ASSERT_EQ(librarian->CreateLibrary(&library), S_OK);
        library->put_Name(com::Bstr::FromUtf8(file).Get());
        library->put_IsSystem(system ? 1 : 0);
        library->put_ImplFile(ImplementationTarget, com::Bstr::FromUtf8(implementation).Get());
        for (const FunctionSpec& described : functions) {
            com::ComPtr<IVLFunction> function;
            // The new function already belongs to the library when it is handed out. Its fields
            // are filled in afterwards, and no separate step adds it before Save.
            ASSERT_EQ(library->InsertFunction(&function), S_OK);
            function->put_Number(described.number);
            function->put_Name1(com::Bstr::FromUtf8(described.name1).Get());
            function->put_Name2(com::Bstr::FromUtf8(described.name2).Get());
            function->put_ExecuteName(com::Bstr::FromUtf8(described.executeName).Get());
        }
        library->Save(com::Bstr::FromUtf8((data_ / (file + ".kli")).string()).Get(), shelf::AllTargets);
    }

    std::string Trace() const { return reinterpret_cast<const char* (*)()>(module_.GetProc("TestLibraryTrace"))(); }
    // The log is written in the ANSI code page, so it is converted before being searched for the
    // UTF-8 literals of the tests. A log that cannot be opened reads as empty text.
    std::string Log() const {
        std::ifstream in(data_ / "LOG" / "VelmorProbe.log");
        return win::AnsiToUtf8(std::string(std::istreambuf_iterator<char>(in), {}));
    }

    // Ends with a slash, because file names are appended to it directly.
    std::string bin_;
    testing_peers::TemporaryHome home_;
    std::filesystem::path data_;
    // Holding the module here keeps it loaded after a manager is gone, which lets a test read the
    // trace left by the manager's destructor.
    common::DllLoad module_;
};

TEST_F(VLShelfMgrTest, TablesHoldTheFirstOfEachNameAndNumberAndSkipWhatCannotLoad) {
    SaveLibrary("a", false, "VelmorTestLibrary.dll",
                {{1, "Combine", "", "TestCombine"}, {2, "Функция", "Alias", "TestSum"}, {3, "Missing", "", "NoEntry"}});
    // Both names are already taken by library "a" and differ only in letter case, Cyrillic
    // included. COMBINE points to another entry than Combine does, so the address check below
    // shows which of the two was kept.
    SaveLibrary("b", false, "VelmorTestLibrary.dll",
                {{4, "COMBINE", "", "TestAllTypes"}, {5, "ФУНКЦИЯ", "", "TestSum"}});
    SaveLibrary("c", true, "VelmorTestLibrary.dll", {{7, "Seven", "", "TestCombine"}, {7, "Again", "", "TestSum"}});
    SaveLibrary("d", false, "Nothing.dll", {{8, "Lost", "", "TestCombine"}});
    SaveLibrary("e", false, "", {{9, "Nowhere", "", "TestCombine"}});
    VLShelfMgr manager(Station, bin_);
    // Libraries "a", "b" and "c" count, "b" even though both its functions are duplicates. "d" and
    // "e" have no usable module and drop out.
    EXPECT_EQ(manager.LibraryCount(), 3u);
    EXPECT_TRUE(manager.HasFunction("combine"));
    EXPECT_EQ(manager.GetFunctionAddress("COMBINE"), module_.GetProc("TestCombine"));
    EXPECT_EQ(manager.GetFunctionAddress("функция"), module_.GetProc("TestSum"));
    EXPECT_EQ(manager.GetFunctionAddress("alias"), module_.GetProc("TestSum"));
    EXPECT_FALSE(manager.HasFunction("Missing")) << "its entry is not in the module";
    EXPECT_FALSE(manager.HasFunction("Lost")) << "its module does not load";
    EXPECT_TRUE(manager.HasSystemFunction(7));
    EXPECT_EQ(manager.GetSystemFunctionAddress(7), module_.GetProc("TestCombine"));
    const std::string log = Log();
    EXPECT_NE(log.find("Повторяющееся название функции 4 (\"COMBINE\"/\"\")"), std::string::npos) << log;
    EXPECT_NE(log.find("    Уже существует 1 (\"Combine\"/\"\")"), std::string::npos) << log;
    EXPECT_NE(log.find("Повторяющийся номер функции 7 (\"Again\"/\"\")"), std::string::npos) << log;
    EXPECT_NE(log.find("Не найден файл \"" + bin_ + "Nothing.dll\"."), std::string::npos) << log;
    EXPECT_NE(log.find("У библиотеки функций \"e\" не задан модуль реализации."), std::string::npos) << log;
    // Only whole libraries that were left out are reported here. The duplicates and the missing
    // NoEntry do not appear in this list.
    EXPECT_EQ(manager.TakeProblems(),
              (std::vector<std::string>{"Не найден файл \"" + bin_ + "Nothing.dll\".",
                                        "У библиотеки функций \"e\" не задан модуль реализации."}))
        << "the libraries the manager goes on without";
}

TEST_F(VLShelfMgrTest, EntryPointsReachEveryModuleAndDoneFollowsInitWhenReplaced) {
    SaveLibrary("a", false, "VelmorTestLibrary.dll", {{1, "Combine", "", "TestCombine"}});
    {
        VLShelfMgr manager(Station, bin_);
        manager.InitAll();
        manager.InitRollingAll(nullptr, nullptr);
        manager.InitSendVariableAll(nullptr);
        manager.InitCallAll(nullptr);
        EXPECT_EQ(Trace(), "Init 260,514,8;InitRolling none no journal;InitSendVariable none;InitCall none;");
    }
    // Leaving the block destroyed the manager, and that alone added "Done;".
    EXPECT_EQ(Trace(), "Init 260,514,8;InitRolling none no journal;InitSendVariable none;InitCall none;Done;");
    reinterpret_cast<void (*)()>(module_.GetProc("TestLibraryReset"))();
    {
        VLShelfMgr shut(Station, bin_);
        shut.InitAll();
        shut.DoneAll();
    }
    EXPECT_EQ(Trace(), "Init 260,514,8;Done;") << "Done once: the manager was shut down already";
}

// The library core's own module loads but has none of the entries: the missing "Init" is logged and reported, and
// the module after it is still served. The service entries are the module's to offer: a module without them is
// passed over in silence.
TEST_F(VLShelfMgrTest, AModuleWithoutAnEntryIsLoggedAndTheOthersStillServed) {
    SaveLibrary("a", false, "VLShelf.dll", {});
    SaveLibrary("b", false, "VelmorTestLibrary.dll", {{1, "Combine", "", "TestCombine"}});
    testing_peers::ControllerFolder folder((home_ / "controller").string());
    folder.WriteAll({{common::DbVarAnalogInput, 1}});
    common::VLControllerDB database;
    database.Load(folder.Path());
    // One element for each analog input of the database. The manager receives bare pointers, so
    // the arrays are declared before it and outlive it.
    std::vector<float> rates(1);
    std::vector<std::uint16_t> counters(1);
    VLShelfMgr manager(Station, bin_);
    ASSERT_EQ(manager.LibraryCount(), 2u);
    manager.InitAll();
    manager.InitRollingAll(nullptr, nullptr);
    manager.InitSendVariableAll(nullptr);
    manager.InitDBAll(database, rates.data(), counters.data());
    manager.InitCallAll(nullptr);
    // Each entry appears once although two modules are loaded, since VLShelf.dll has none of them.
    // The five database entries come in a fixed order, each with its count of variables: one
    // analog input gives "InitDB_VA 1" and zeros elsewhere.
    EXPECT_EQ(Trace(), "Init 260,514,8;InitRolling none no journal;InitSendVariable none;InitDB_VA 1;InitDB_AV 0;"
                       "InitDB_VD 0;InitDB_DV 0;InitDB_HE 0;InitCall none;");
    const std::string log = Log();
    EXPECT_NE(log.find("Ошибка при вызове модуля \"VLShelf.dll\": no export Init"), std::string::npos) << log;
    for (const char* entry : {"InitRolling", "InitSendVariable", "InitDB_VA", "InitCall"}) {
        EXPECT_EQ(log.find(std::string("no export ") + entry), std::string::npos) << log;
    }
    const std::vector<std::string> problems = manager.TakeProblems();
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_EQ(problems[0].rfind("Ошибка при вызове модуля \"VLShelf.dll\": no export Init", 0), 0u) << problems[0];
    EXPECT_TRUE(manager.TakeProblems().empty()) << "each problem is told once";
}

TEST_F(VLShelfMgrTest, TheControllerDatabaseReachesEveryModuleThroughTheFiveEntries) {
    SaveLibrary("a", false, "VelmorTestLibrary.dll", {{1, "Combine", "", "TestCombine"}});
    testing_peers::ControllerFolder folder((home_ / "controller").string());
    folder.WriteAll({{common::DbVarAnalogInput, 3},
                     {common::DbVarAnalogOutput, 1},
                     {common::DbVarDiscreteInput, 2},
                     {common::DbVarManualInput, 4}});
    common::VLControllerDB database;
    database.Load(folder.Path());
    std::vector<float> rates(3);
    std::vector<std::uint16_t> counters(3);
    VLShelfMgr manager(Station, bin_);
    manager.InitDBAll(database, rates.data(), counters.data());
    // The numbers are the counts written above. DV is 0 because no discrete outputs were written,
    // and no "Init" comes first because InitDBAll does not call it.
    EXPECT_EQ(Trace(), "InitDB_VA 3;InitDB_AV 1;InitDB_VD 2;InitDB_DV 0;InitDB_HE 4;");
}

// Every name below reaches a copy of the test module from the module folder when taken as a path, so only the
// refusal keeps it from loading; the plain name loads from that folder.
TEST_F(VLShelfMgrTest, ModuleNamesWithFolderPartsAreRefused) {
    namespace fs = std::filesystem;
    const fs::path modules = home_ / "modules";
    // A backslash and a colon are ordinary characters in a Linux file name, so the last two copies
    // are single files lying directly in the modules folder.
    for (const fs::path& copy :
         {modules / "VelmorTestLibrary.so", modules / "sub/VelmorTestLibrary.so", home_ / "VelmorTestLibrary.so",
          modules / "C:VelmorTestLibrary.so", modules / "sub\\VelmorTestLibrary.so"}) {
        fs::create_directories(copy.parent_path());
        fs::copy_file(bin_ + "VelmorTestLibrary.so", copy);
    }
    const struct {
        const char* name;
        bool loads;
    } cases[] = {
        {"VelmorTestLibrary.dll", true},     {"sub/VelmorTestLibrary.dll", false},
        {"../VelmorTestLibrary.dll", false}, {"sub\\VelmorTestLibrary.dll", false},
        {"C:VelmorTestLibrary.dll", false},  {"..", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each turn saves over the same library "a", so the manager meets exactly one library, and
        // a refused module brings the count to 0.
        SaveLibrary("a", false, c.name, {{1, "Combine", "", "TestCombine"}});
        VLShelfMgr manager(Station, modules.string() + "/");
        EXPECT_EQ(manager.LibraryCount(), c.loads ? 1u : 0u);
        EXPECT_EQ(manager.HasFunction("Combine"), c.loads);
    }
}

} // namespace
