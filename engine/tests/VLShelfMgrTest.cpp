// The kernel's library manager over library descriptions written byte by byte into a data folder of the test's
// own, with the test module of the build's folder as the implementation module: which files are read, the two
// indexes, the refusals and their log lines, and the modules' entries.

#include "engine/VLShelfMgr.h"

#include "common/DllLoad.h"
#include "engine/tests/WindowsLibraryFile.h"
#include "platform/win/CodePage.h"
#include "testing/LibraryDescription.h"
#include "testing/NonRegularFiles.h"
#include "testing/TemporaryFolder.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

using kerneltest::Description;
using kerneltest::Numbered;

// Each test writes library descriptions into its own data folder, builds a VLShelfMgr over them
// and checks three things: which functions can be found, which addresses they have, and what the
// log says. The fixture holds the test module open itself, to compare addresses with the manager's
// and to read the trace that the module's entries leave. Descriptions have to be written before
// Load, because the manager reads the folder in its constructor.
class KernelShelfMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* bin = std::getenv("VELMOR_BIN");
        ASSERT_NE(bin, nullptr);
        bin_ = std::string(bin) + "/";
        data_ = fs::path(home_.Path()) / "SPC TAMO/Tamoplex";
        fs::create_directories(data_ / "LOG");
        // This handle stays open for the whole test, so the module and its trace can still be read
        // after a manager has let go of it. The descriptions name the same module
        // "VelmorTestLibrary.dll"; the manager finds the ".so" for it.
        module_ = common::DllLoad(bin_ + "VelmorTestLibrary.so");
        Call<void (*)()>("TestLibraryReset")();
    }

    // F has to be the exact function pointer type of the entry, since nothing checks the cast; the
    // result still has to be called, hence the second pair of parentheses at each use.
    template <class F> F Call(const char* name) const { return reinterpret_cast<F>(module_.GetProc(name)); }
    void* Export(const char* name) const { return module_.GetProc(name); }
    std::string Trace() const { return Call<const char* (*)()>("TestLibraryTrace")(); }

    void Write(const std::string& file, const std::string& bytes) const {
        std::ofstream(data_ / file, std::ios::binary) << bytes;
    }
    std::unique_ptr<kernel::VLShelfMgr> Load() const {
        // The manager puts file names straight after both folders, so each must end with '/'; bin_
        // got its own in SetUp.
        return std::make_unique<kernel::VLShelfMgr>(data_.string() + "/", bin_);
    }
    std::string Log() const {
        std::ifstream in(data_ / "LOG/velmorengine.log", std::ios::binary);
        return win::AnsiToUtf8(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    static bool Has(const std::string& log, const std::string& line) {
        // The end of the stamp and the line ending are part of the search, so only a whole log
        // text matches, not a piece of a longer one.
        return log.find("] " + line + "\r\n") != std::string::npos;
    }

    testing_peers::TemporaryHome home_;
    std::string bin_;
    fs::path data_;
    common::DllLoad module_;
};

TEST_F(KernelShelfMgrTest, BindsNumberedAndNamedFunctionsAndDrivesTheLibraryEntries) {
    // An entry lists number, two names, the module's entry, the flag, argument types and result
    // types. The Numbered flag chooses the index: 7 is found by number only, "Сумма" by either
    // name in any letter case. The last two lose their functions for want of an entry, yet the
    // library itself still counts.
    Write("Тест_wn.kls", Description("Тест", "VelmorTestLibrary.dll",
                                     {{7, "Сложить", "combine", "TestCombine", Numbered, {2, 2}, {2}},
                                      {0, "Сумма", "SUM", "TestSum"},
                                      {0, "Нет", "missing", "NoSuchEntry"},
                                      {8, "Пусто", "", "", Numbered}}));
    auto manager = Load();
    ASSERT_EQ(manager->LibraryCount(), 1U);
    EXPECT_TRUE(manager->HasSystemFunction(7));
    EXPECT_EQ(manager->GetSystemFunctionAddress(7), Export("TestCombine"));
    EXPECT_FALSE(manager->HasFunction("сложить")) << "a numbered function is not entered by name";
    for (const char* name : {"сумма", "СУММА", "sum", "Sum"}) {
        EXPECT_EQ(manager->GetFunctionAddress(name), Export("TestSum")) << name;
    }
    EXPECT_FALSE(manager->HasFunction("missing")) << "an entry the module lacks drops its function";
    EXPECT_FALSE(manager->HasSystemFunction(8)) << "so does an empty entry name";

    manager->InitAll(VLModuleTarget{4, 0x0101, 1});
    manager->InitSendVariableAll(+[](std::uint32_t, std::uint32_t) { return std::int32_t{1}; });
    // InitAll ran and DoneAll did not, so the destructor has to call "Done", which is why the
    // trace is read only afterwards. In that trace 0x0101 appears as 257.
    manager.reset();
    EXPECT_EQ(Trace(), "Init 4,257,1;InitSendVariable callback;Done;");
    EXPECT_TRUE(Has(Log(), "Тест_wn.kls")) << Log();
}

TEST_F(KernelShelfMgrTest, TheLibraryCoresWindowsCopyIsTheDescriptionTheKernelReads) {
    testing_peers::LibraryDescription::Write("library Name=\"Тест\" Description=\"Проверка\" IsSystem=1\n"
                                             "function Number=7 Name1=\"Сложить\" Name2=\"combine\" "
                                             "ExecuteName=\"TestCombine\"\n"
                                             "argument Name=\"a\" Type=2\n"
                                             "argument Name=\"b\" Type=3\n"
                                             "result Name=\"r\" Type=3\n",
                                             (data_ / "Тест.kli").string());
    // Writing "Тест.kli" also leaves the "_wn.kls" copy beside it. Comparing the two byte for byte
    // ties the Description helper, on which the other tests rest, to what the library core really
    // writes.
    std::ifstream in(data_ / "Тест_wn.kls", std::ios::binary);
    const std::string written(std::istreambuf_iterator<char>(in), {});
    // A system library's functions are the numbered ones.
    EXPECT_EQ(written, Description("Тест", "", {{7, "Сложить", "combine", "TestCombine", Numbered, {2, 3}, {3}}}));
}

TEST_F(KernelShelfMgrTest, ReadsOnlyNamesEndingInTheWindowsEndingInItsCase) {
    // Every file gets a number of its own, so a file read by mistake shows up under its number and
    // cannot hide behind a refused duplicate.
    const auto library = [](std::int32_t number) {
        return Description("L", "VelmorTestLibrary.dll", {{number, "f", "", "TestCombine", Numbered}});
    };
    Write("a_wn.kls", library(1));
    Write("b_WN.kls", library(2));
    Write("c_wn.KLS", library(3));
    Write("d_wn.kls.bak", library(4));
    Write("e_lx.kls", library(5));
    Write("fwn.kls", library(6));
    const auto manager = Load();
    EXPECT_EQ(manager->LibraryCount(), 1U);
    for (std::uint32_t number = 1; number <= 6; ++number) {
        EXPECT_EQ(manager->HasSystemFunction(number), number == 1) << number;
    }
}

TEST_F(KernelShelfMgrTest, DuplicateNumbersAndNamesAreRefusedWithTheirLines) {
    Write("a_wn.kls", Description("Первая", "VelmorTestLibrary.dll",
                                  {{5, "Пять", "five", "TestCombine", Numbered}, {0, "Сумма", "sum", "TestSum"}}));
    // The expectations need a_wn.kls to be read first. Number 5 clashes by number. "Итог" clashes
    // through its second name, which in lower case equals the other library's first name "сумма".
    // Its 1 and the 2 of "Новая" lack the flag, so they are entered by name and not as numbers.
    Write("b_wn.kls", Description("Вторая", "VelmorTestLibrary.dll",
                                  {{5, "Другая", "other", "TestSum", Numbered},
                                   {1, "Итог", "СУММА", "TestAllTypes"},
                                   {2, "Новая", "fresh", "TestAllTypes"}}));
    const auto manager = Load();
    EXPECT_EQ(manager->GetSystemFunctionAddress(5), Export("TestCombine")) << "the library found first wins";
    EXPECT_EQ(manager->GetFunctionAddress("sum"), Export("TestSum"));
    // "итог" itself was free, so both names have to be checked before either is entered. The
    // refusal costs only this function: the one after it is still bound.
    EXPECT_FALSE(manager->HasFunction("итог")) << "a refused function enters neither index";
    EXPECT_EQ(manager->GetFunctionAddress("FRESH"), Export("TestAllTypes"));
    const std::string log = Log();
    for (const char* line : {
             "Повторяющийся номер функции 5 (\"Другая\"/\"other\")",
             "    Уже существует 5 (\"Пять\"/\"five\")",
             "Ошибка. Функция с номером \"5\" описана дважды в библиотеке \"Вторая\" и библиотеке \"Первая\".",
             "Повторяющееся название функции 1 (\"Итог\"/\"СУММА\")",
             "    Уже существует 0 (\"Сумма\"/\"sum\")",
             "Ошибка. Функция \"СУММА\" описана дважды в библиотеке \"Вторая\" и библиотеке \"Первая\".",
         }) {
        EXPECT_TRUE(Has(log, line)) << line << "\n" << log;
    }
}

TEST_F(KernelShelfMgrTest, ADescriptionThatFailsIsLoggedAndLeftOutAndTheOthersLoad) {
    const std::string good = Description("Хорошая", "VelmorTestLibrary.dll", {{1, "f", "", "TestCombine", Numbered}});
    struct Case {
        std::string bytes;
        std::string line;
    };
    const std::string folder = bin_;
    // Three bytes are missing at the end, so the break comes after "g" has been read. With one
    // numbered and one named function, the checks below cover both indexes.
    const std::string cutShort =
        Description("Оборванная", "VelmorTestLibrary.dll",
                    {{2, "g", "", "TestSum", Numbered}, {0, "h", "", "TestAllTypes", 0, {2, 3, 4}}});
    // A module name with a folder or a drive in it is reported as not found, even if the path
    // would lead back to the test module. The lines quote the name as the description spells it,
    // with ".dll". The two-byte file needs its explicit length, because the literal would
    // otherwise end at its zero.
    const std::vector<Case> cases = {
        {Description("Без модуля", "NoSuchModule.dll", {{2, "g", "", "TestSum", Numbered}}),
         "Ошибка. Файл \"" + folder + "NoSuchModule.dll\" не найден."},
        {Description("Чужая", "../bin/VelmorTestLibrary.dll", {{2, "g", "", "TestSum", Numbered}}),
         "Ошибка. Файл \"" + folder + "../bin/VelmorTestLibrary.dll\" не найден."},
        {Description("Чужая", "C:VelmorTestLibrary.dll", {{2, "g", "", "TestSum", Numbered}}),
         "Ошибка. Файл \"" + folder + "C:VelmorTestLibrary.dll\" не найден."},
        {cutShort.substr(0, cutShort.size() - 3),
         "Ошибка. Нарушена структура файла \"" + data_.string() + "/b_wn.kls\"."},
        {std::string("\x03\x00", 2), "Ошибка. Нарушена структура файла \"" + data_.string() + "/b_wn.kls\"."},
        {Description("Новая", "VelmorTestLibrary.dll", {{2, "g", "", "TestSum", Numbered}}, 4),
         "VLLibraryMgr::VersionError \"" + data_.string() + "/b_wn.kls\""},
    };
    for (const Case& c : cases) {
        // Without this, a line left by an earlier case could satisfy the check of a later one.
        fs::remove(data_ / "LOG/velmorengine.log");
        Write("a_wn.kls", good);
        Write("b_wn.kls", c.bytes);
        // Number 3 shows that reading goes on after the failed file, as number 1 shows that the
        // library before it is kept.
        Write("c_wn.kls", Description("Третья", "VelmorTestLibrary.dll", {{3, "k", "", "TestSum", Numbered}}));
        const auto manager = Load();
        EXPECT_EQ(manager->LibraryCount(), 2U) << c.line;
        EXPECT_TRUE(manager->HasSystemFunction(1) && manager->HasSystemFunction(3)) << c.line;
        EXPECT_FALSE(manager->HasSystemFunction(2)) << "nothing of a failed description stays callable: " << c.line;
        EXPECT_FALSE(manager->HasFunction("h")) << c.line;
        EXPECT_TRUE(Has(Log(), c.line)) << c.line << "\n" << Log();
    }
}

TEST_F(KernelShelfMgrTest, DescriptionsThatCannotBeOpenedOrReadAreLoggedByTheirError) {
    const fs::path folder = data_ / "a_wn.kls";
    // The names all have the right ending, so each entry gets as far as being opened. A directory,
    // a pipe and a device are refused with the plain Error class, while the link to nowhere gives
    // NoentError, as a missing file does.
    fs::create_directory(folder);
    fs::create_symlink(data_ / "nowhere", data_ / "b_wn.kls");
    Write("c_wn.kls", Description("Третья", "VelmorTestLibrary.dll", {{3, "k", "", "TestSum", Numbered}}));
    // Neither waited on nor read without end.
    const testing_peers::HangGuard guard;
    // Opening a pipe for reading normally waits for a writer, and /dev/zero has no end, so a
    // manager that took either for a file would hang; the guard is there for that case.
    ASSERT_EQ(mkfifo((data_ / "d_wn.kls").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", data_ / "e_wn.kls");
    const auto manager = Load();
    EXPECT_EQ(manager->LibraryCount(), 1U);
    EXPECT_TRUE(manager->HasSystemFunction(3));
    const std::string log = Log();
    for (const fs::path& refused : {folder, data_ / "d_wn.kls", data_ / "e_wn.kls"}) {
        EXPECT_TRUE(Has(log, "FileBase::Error \"" + refused.string() + "\"")) << log;
    }
    EXPECT_TRUE(Has(log, "FileBase::NoentError \"" + (data_ / "b_wn.kls").string() + "\"")) << log;
}

TEST_F(KernelShelfMgrTest, AFailedLibraryGivesItsNamesBackBeforeTheNextIsRead) {
    // The first description breaks after its first function; that function's names must not stay bound to a
    // module that is freed, nor keep the next library's function of the same name out.
    const std::string broken = Description("Оборванная", "VelmorTestLibrary.dll",
                                           {{0, "Общая", "", "TestCombine"}, {9, "x", "", "TestSum", Numbered}});
    // One byte less breaks the second function, when "Общая" has already been read.
    Write("a_wn.kls", broken.substr(0, broken.size() - 1));
    Write("b_wn.kls", Description("Целая", "VelmorTestLibrary.dll", {{0, "общая", "", "TestSum"}}));
    const auto manager = Load();
    EXPECT_EQ(manager->LibraryCount(), 1U);
    // The address tells the libraries apart: TestCombine here would mean that the failed library's
    // binding had survived. The three spellings also show that Cyrillic names are lower-cased both
    // on entry and on lookup.
    EXPECT_EQ(manager->GetFunctionAddress("ОБЩАЯ"), Export("TestSum"));
    EXPECT_EQ(Log().find("Повторяющееся"), std::string::npos) << Log();
}

TEST_F(KernelShelfMgrTest, NoDataFolderMeansNoLibrary) {
    // A missing folder counts as one without libraries, so the constructor must not throw here.
    const kernel::VLShelfMgr manager(data_.string() + "/absent/", bin_);
    EXPECT_EQ(manager.LibraryCount(), 0U);
    EXPECT_FALSE(manager.HasSystemFunction(1));
}

} // namespace
