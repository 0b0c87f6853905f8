// The search server as the IDE sees it: registered into a registry of the test's own, created by its ProgID and
// walked through IVLSeeker only. The example project gives a golden listing of every unit, reached unit, access
// and call; small projects written by the tests give the failures and the edge cases.

#include "interfaces/IVLSeeker.h"
#include "interfaces/VelmorTranslator.h"
#include "platform/com/Com.h"
#include "platform/com/tests/DefaultDataFolder.h"
#include "platform/win/CodePage.h"
#include "platform/win/Registry.h"
#include "testing/RunCommand.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Takes over the BSTR that a query handed out and returns its text as UTF-8. The string belongs to
// the local from here on, so a caller must pass each BSTR once and not touch it afterwards.
std::string Take(BSTR text) {
    com::Bstr owned = com::Bstr::Attach(text);
    return owned.ToUtf8();
}

com::Bstr Text(const std::string& utf8) {
    return com::Bstr::FromUtf8(utf8);
}

// Every answer of a seeker after UpdateInfo, one line per unit, reached unit and record; paths below folder are
// written relative to it.
class Listing {
public:
    // The folder must end with a separator, because Where cuts it off as a plain prefix. The
    // seeker is held by reference and must outlive the listing.
    Listing(IVLSeeker& seeker, std::string folder) : seeker_(seeker), folder_(std::move(folder)) {}

    // The order of the four kinds is part of the expected texts. The stream is not cleared, so a
    // second call on the same object would repeat the lines.
    std::string Write() {
        Kind("program", &IVLSeeker::GetProgramsCount, &IVLSeeker::GetProgramId);
        Kind("procedure", &IVLSeeker::GetProceduresCount, &IVLSeeker::GetProcedureId);
        Kind("function", &IVLSeeker::GetFunctionsCount, &IVLSeeker::GetFunctionId);
        Kind("algoblock", &IVLSeeker::GetAlgoblocksCount, &IVLSeeker::GetAlgoblockId);
        return out_.str();
    }

private:
    using KindCount = HRESULT (IVLSeeker::*)(ULONG*);
    using KindId = HRESULT (IVLSeeker::*)(ULONG, ULONG*);
    using ProgramCount = HRESULT (IVLSeeker::*)(ULONG, ULONG*);
    using ProgramId = HRESULT (IVLSeeker::*)(ULONG, ULONG, ULONG*);

    // Walks one kind from index to unit id through the member pointers given. ASSERT macros need a
    // function returning void, so the helpers write to out_; a failed one leaves only the current
    // helper, and the listing comes out short.
    void Kind(const char* kind, KindCount count, KindId id) {
        ULONG units = 0;
        EXPECT_EQ((seeker_.*count)(&units), S_OK);
        for (ULONG index = 0; index < units; ++index) {
            ULONG unitId = 0;
            ASSERT_EQ((seeker_.*id)(index, &unitId), S_OK);
            Unit(kind, unitId);
        }
    }

    // Consumes file through Take. With the folder /tmp/work/ a path /tmp/work/a.lg is written as
    // a.lg, while a path outside the folder stays whole.
    std::string Where(BSTR file, ULONG pos1, ULONG pos2) {
        std::string path = Take(file);
        if (path.starts_with(folder_))
            path.erase(0, folder_.size());
        return " at " + path + "(" + std::to_string(pos1) + "," + std::to_string(pos2) + ")";
    }

    std::string Place(ULONG execNum, BSTR file, ULONG pos1, ULONG pos2) {
        return " exec=" + std::to_string(execNum) + Where(file, pos1, pos2);
    }

    // Prints what a program reaches of one kind, by id and name. The count must succeed even when
    // nothing is reached; an id that is no program's would fail here and end the helper.
    void Reached(const char* kind, ULONG programId, ProgramCount count, ProgramId id) {
        ULONG units = 0;
        ASSERT_EQ((seeker_.*count)(programId, &units), S_OK);
        for (ULONG index = 0; index < units; ++index) {
            ULONG unitId = 0;
            ASSERT_EQ((seeker_.*id)(programId, index, &unitId), S_OK);
            BSTR name = nullptr, file = nullptr;
            ULONG pos1 = 0, pos2 = 0;
            ASSERT_EQ(seeker_.GetUnitInfo(unitId, &name, &file, &pos1, &pos2), S_OK);
            // Only the name is printed, so the file string, which no Take consumes, has to be
            // freed by hand.
            SysFreeString(file);
            out_ << "  reaches " << kind << " " << unitId << " " << Take(name) << "\n";
        }
        // The index equal to the count is the first one outside and must be refused, also when the
        // count is 0.
        ULONG outside = 0;
        EXPECT_EQ((seeker_.*id)(programId, units, &outside), E_FAIL);
    }

    void Unit(const char* kind, ULONG unitId) {
        BSTR name = nullptr, file = nullptr;
        ULONG pos1 = 0, pos2 = 0;
        ASSERT_EQ(seeker_.GetUnitInfo(unitId, &name, &file, &pos1, &pos2), S_OK);
        out_ << kind << " " << unitId << " " << Take(name) << Where(file, pos1, pos2) << "\n";
        // Reached units are kept for programs alone; the count queries fail for the id of another
        // kind.
        if (std::string(kind) == "program") {
            Reached("procedure", unitId, &IVLSeeker::GetProgramProceduresCount, &IVLSeeker::GetProgramProcedureId);
            Reached("function", unitId, &IVLSeeker::GetProgramFunctionsCount, &IVLSeeker::GetProgramFunctionId);
            Reached("algoblock", unitId, &IVLSeeker::GetProgramAlgoblocksCount, &IVLSeeker::GetProgramAlgoblockId);
        }
        Records(unitId);
    }

    // Lists the seven kinds of records in a fixed order, each in the seeker's own index order. The
    // out variables are shared by all the loops: a successful query overwrites them, and the
    // strings it returned are consumed in the same pass, before the next query replaces the
    // pointers.
    void Records(ULONG unitId) {
        ULONG count = 0, a = 0, b = 0, c = 0, execNum = 0, pos1 = 0, pos2 = 0;
        LONG write = 0;
        BSTR name = nullptr, file = nullptr;
        ASSERT_EQ(seeker_.GetUnitAcessedVelmorVariablesCount(unitId, &count), S_OK);
        for (ULONG i = 0; i < count; ++i) {
            ASSERT_EQ(
                seeker_.GetUnitAcessedVelmorVariableInfo(unitId, i, &a, &b, &write, &execNum, &file, &pos1, &pos2),
                S_OK);
            out_ << "  system variable " << a << " " << b << Access(write) << Place(execNum, file, pos1, pos2) << "\n";
        }
        // One index past the last record must fail. After the loop file may still hold a pointer
        // already consumed, so nothing may read it until a later query has set it again.
        EXPECT_EQ(
            seeker_.GetUnitAcessedVelmorVariableInfo(unitId, count, &a, &b, &write, &execNum, &file, &pos1, &pos2),
            E_FAIL);
        ASSERT_EQ(seeker_.GetUnitAcessedVariablesCount(unitId, &count), S_OK);
        for (ULONG i = 0; i < count; ++i) {
            ASSERT_EQ(
                seeker_.GetUnitAcessedVariableInfo(unitId, i, &a, &b, &name, &write, &execNum, &file, &pos1, &pos2),
                S_OK);
            out_ << "  variable " << Take(name) << Scope(a, b) << Access(write) << Place(execNum, file, pos1, pos2)
                 << "\n";
        }
        ASSERT_EQ(seeker_.GetUnitAcessedArrayElementsCount(unitId, &count), S_OK);
        for (ULONG i = 0; i < count; ++i) {
            ASSERT_EQ(seeker_.GetUnitAcessedArrayElementInfo(unitId, i, &a, &b, &name, &c, &write, &execNum, &file,
                                                             &pos1, &pos2),
                      S_OK);
            out_ << "  array element " << Take(name) << "[" << c << "]" << Scope(a, b) << Access(write)
                 << Place(execNum, file, pos1, pos2) << "\n";
        }
        ASSERT_EQ(seeker_.GetUnitAcessedConstantsCount(unitId, &count), S_OK);
        for (ULONG i = 0; i < count; ++i) {
            ASSERT_EQ(seeker_.GetUnitAcessedConstantInfo(unitId, i, &a, &b, &name, &execNum, &file, &pos1, &pos2),
                      S_OK);
            out_ << "  constant " << Take(name) << Scope(a, b) << Place(execNum, file, pos1, pos2) << "\n";
        }
        ASSERT_EQ(seeker_.GetUnitProcedureCallsCount(unitId, &count), S_OK);
        for (ULONG i = 0; i < count; ++i) {
            ASSERT_EQ(seeker_.GetUnitProcedureCallInfo(unitId, i, &name, &execNum, &file, &pos1, &pos2), S_OK);
            out_ << "  calls procedure " << Take(name) << Place(execNum, file, pos1, pos2) << "\n";
        }
        ASSERT_EQ(seeker_.GetUnitFunctionCallsCount(unitId, &count), S_OK);
        for (ULONG i = 0; i < count; ++i) {
            ASSERT_EQ(seeker_.GetUnitFunctionCallInfo(unitId, i, &name, &execNum, &file, &pos1, &pos2), S_OK);
            out_ << "  calls function " << Take(name) << Place(execNum, file, pos1, pos2) << "\n";
        }
        ASSERT_EQ(seeker_.GetUnitAlgoblockCallsCount(unitId, &count), S_OK);
        for (ULONG i = 0; i < count; ++i) {
            ASSERT_EQ(seeker_.GetUnitAlgoblockCallInfo(unitId, i, &name, &c, &execNum, &file, &pos1, &pos2), S_OK);
            out_ << "  calls algoblock " << Take(name) << " #" << c << Place(execNum, file, pos1, pos2) << "\n";
        }
    }

    // Scopes 1 and 2 get words; another value is printed as its number, for example scope3, so
    // that it shows up in a comparison instead of passing for one of the two.
    static std::string Scope(ULONG scope, ULONG dataType) {
        return std::string(scope == 1   ? " global"
                           : scope == 2 ? " local"
                                        : " scope" + std::to_string(scope)) +
               " type=" + std::to_string(dataType);
    }
    static std::string Access(LONG write) { return write ? " write" : " read"; }

    IVLSeeker& seeker_;
    std::string folder_;
    std::ostringstream out_;
};

// A project file in the Windows code page naming the files given, with the example's dictionaries.
void WriteProject(const fs::path& path, const std::vector<std::string>& files, const std::string& dictionaries = "") {
    // The files count and the [FILEn] sections must agree: two names give files=2 with the
    // sections [FILE1] and [FILE2], numbered from 1 while i starts at 0.
    std::string text = "[PROJECT]\r\nversion=7\r\ntarget_rts=4\r\ntarget_os=257\r\ntarget_ver=13\r\nfiles=" +
                       std::to_string(files.size()) + "\r\n";
    for (std::size_t i = 0; i < files.size(); ++i)
        text += "[FILE" + std::to_string(i + 1) + "]\r\nname=" + files[i] + "\r\n";
    text += dictionaries;
    std::ofstream(path, std::ios::binary) << win::Utf8ToAnsi(text);
}

// Sources are converted in the same way as project files but keep the plain LF of the literals;
// the line numbers in the expected listings count those line ends from 1.
void WriteSource(const fs::path& path, const std::string& utf8) {
    std::ofstream(path, std::ios::binary) << win::Utf8ToAnsi(utf8);
}

class VLSeekerTest : public ::testing::Test {
protected:
    // The order matters: the modules are registered before CreateSeeker, which looks its class up
    // in the registry. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        com::testing::InstallDefaultDataFolder(home.Path());
        for (const char* module : {VLSEEKER_PATH, VLSHELF_PATH, VLCOMPILER_PATH})
            ASSERT_EQ(testing_peers::RunCommand(std::string(VELMORREG_PATH) + " " + module).first, 0);
        fs::copy(fs::path(EXAMPLES_DIR) / "demo", home.Path() / "demo", fs::copy_options::recursive);
        demoFolder = (home.Path() / "demo").string() + "/";
        work = home.Path() / "work";
        fs::create_directories(work);
        seeker = CreateSeeker();
    }

    // Finds the class by its ProgID, as a client would. The function returns a value, so only
    // EXPECT can be used: after a failure the pointer returned may be null.
    static com::ComPtr<IVLSeeker> CreateSeeker() {
        CLSID clsid = GUID_NULL;
        EXPECT_EQ(CLSIDFromProgID(u"Tamo.VLSeeker", &clsid), S_OK);
        com::ComPtr<IVLSeeker> created;
        EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IVLSeeker, created.VoidOut()), S_OK);
        return created;
    }

    // The result of UpdateInfo and the flag it wrote, -1 when it wrote none.
    static std::pair<HRESULT, LONG> Update(IVLSeeker& target, const fs::path& project) {
        // The flag starts at -1, which is neither of the values the tests expect from a finished
        // update, so a call that writes no flag is noticed.
        LONG flag = -1;
        const HRESULT result = target.UpdateInfo(Text(project.string()).Get(), &flag);
        return {result, flag};
    }

    std::string ListingOf(IVLSeeker& target, const fs::path& folder) {
        return Listing(target, folder.string() + "/").Write();
    }

    // Members are destroyed in reverse order, so the seeker, declared last, is released before
    // home goes away.
    testing_peers::TemporaryHome home;
    std::string demoFolder;
    fs::path work;
    com::ComPtr<IVLSeeker> seeker;
};

TEST_F(VLSeekerTest, TheExampleProjectGivesTheGoldenListing) {
    ASSERT_EQ(Update(*seeker, demoFolder + "demo.fbp"), std::make_pair(S_OK, LONG{0}));
    const std::string listing = Listing(*seeker, demoFolder).Write();
    const fs::path golden = fs::path(SEEKER_TEST_DATA) / "demo-listing.txt";
    std::ifstream file(golden, std::ios::binary);
    // The extra parentheses around the first argument make this an object; without them the line
    // would declare a function.
    const std::string expected((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // On a difference the listing is written to the current directory, where it can be compared
    // with the golden file or, if the change is wanted, replace it.
    if (listing != expected)
        std::ofstream("demo-listing.actual.txt", std::ios::binary) << listing;
    EXPECT_EQ(listing, expected);
}

TEST_F(VLSeekerTest, ASecondUpdateGivesTheSameResultsAsTheFirst) {
    ASSERT_EQ(Update(*seeker, demoFolder + "demo.fbp").first, S_OK);
    const std::string first = Listing(*seeker, demoFolder).Write();
    // The second update runs on the same object: were its results added to the old ones, each unit
    // would be listed twice.
    ASSERT_EQ(Update(*seeker, demoFolder + "demo.fbp"), std::make_pair(S_OK, LONG{0}));
    EXPECT_EQ(Listing(*seeker, demoFolder).Write(), first);
    EXPECT_EQ(seeker->Init(), S_OK);
    EXPECT_EQ(Listing(*seeker, demoFolder).Write(), "");
}

TEST_F(VLSeekerTest, AMissingProjectFileFailsWithoutFlagAndLeavesNoResults) {
    // Fills the seeker first, so that the count of 0 below shows the old results being dropped by
    // the failed update.
    ASSERT_EQ(Update(*seeker, demoFolder + "demo.fbp").first, S_OK);
    EXPECT_EQ(Update(*seeker, work / "absent.fbp"), std::make_pair(E_FAIL, LONG{-1}));
    // Preset to 7 so that a 0 afterwards must have been written by the call.
    ULONG count = 7;
    EXPECT_EQ(seeker->GetProgramsCount(&count), S_OK);
    EXPECT_EQ(count, 0u);
    LONG flag = -1;
    EXPECT_EQ(seeker->UpdateInfo(nullptr, &flag), E_FAIL);
    EXPECT_EQ(flag, -1);
}

TEST_F(VLSeekerTest, OnlyTextAndSchemeFilesAreParsedInAnyLetterCase) {
    // The extension is in upper case, yet the file is parsed. The text in notes.txt is no valid
    // source, so flag 0 shows that it was passed over.
    WriteSource(work / "a.LG", "Программа А\nНачало\n    ДВ1 = 1\nКонец\n");
    WriteSource(work / "notes.txt", "not a source at all (");
    WriteProject(work / "p.fbp", {"a.LG", "notes.txt"});
    ASSERT_EQ(Update(*seeker, work / "p.fbp"), std::make_pair(S_OK, LONG{0}));
    EXPECT_EQ(ListingOf(*seeker, work), "program 0 А at a.LG(1,0)\n"
                                        "  system variable 294 1 write exec=3 at a.LG(3,0)\n");

    WriteProject(work / "empty.fbp", {"notes.txt"});
    ASSERT_EQ(Update(*seeker, work / "empty.fbp"), std::make_pair(S_OK, LONG{0}));
    EXPECT_EQ(ListingOf(*seeker, work), "");
}

// A source that fails does not stop the others: what was parsed is still reported, and the flag is set.
TEST_F(VLSeekerTest, BrokenAndMissingSourcesSetTheFlagAndTheRestIsAnalysed) {
    WriteSource(work / "a.lg", "Программа А\nНачало\n    Сигнал\nКонец\n");
    // The first procedure is well formed, the second has a doubled equals sign. Сигнал is
    // therefore listed and Сломана is not, though both stand in one file.
    WriteSource(work / "b.lg",
                "Процедура Сигнал\nНачало\n    ДВ8 = 1\nКонец\n\nПроцедура Сломана\nНачало\n    ДВ8 = = 1\nКонец\n");
    WriteSource(work / "c.dfb", "no scheme");
    const struct {
        const char* name;
        std::vector<std::string> files;
    } cases[] = {
        {"a syntax error", {"a.lg", "b.lg"}},
        {"a missing source", {"a.lg", "b.lg", "gone.lg"}},
        {"a file that is no scheme", {"a.lg", "b.lg", "c.dfb"}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Rewritten under the same name for each case and read by the same seeker. As a.lg and
        // b.lg are in all three lists, one expected listing serves them all.
        WriteProject(work / "p.fbp", testCase.files);
        ASSERT_EQ(Update(*seeker, work / "p.fbp"), std::make_pair(S_OK, LONG{1}));
        EXPECT_EQ(ListingOf(*seeker, work), "program 0 А at a.lg(1,0)\n"
                                            "  reaches procedure 1 Сигнал\n"
                                            "  calls procedure Сигнал exec=3 at a.lg(3,0)\n"
                                            "procedure 1 Сигнал at b.lg(1,0)\n"
                                            "  system variable 294 8 write exec=3 at b.lg(3,0)\n");
    }
}

// A range of loop values up to the largest integer is recorded once instead of once per value.
TEST_F(VLSeekerTest, LoopValuesIndexArraysAndSystemVariablesWithinABound) {
    WriteSource(work / "a.lg", "Программа А\nНачало\n"
                               "    Для i [3...1, 7] {\n        Замеры[i] = ВА[i]\n    }\n"
                               "    Для k [1...2147483647] {\n        Замеры[k] = 0.0\n    }\n"
                               "    Для m [0...2147483647] {\n        ДВ[m] = 0\n    }\n"
                               "    Замеры[5] = Замеры[i + 1]\n"
                               "Конец\n");
    WriteProject(work / "p.fbp", {"a.lg"},
                 "[VARIABLES]\r\ntable_id=320\r\ncount=1\r\nvar1_id=1\r\nvar1_name=Замеры\r\nvar1_type=REAL32\r\n"
                 "var1_value=\r\nvar1_dimension=8\r\n");
    ASSERT_EQ(Update(*seeker, work / "p.fbp"), std::make_pair(S_OK, LONG{0}));
    EXPECT_EQ(ListingOf(*seeker, work), "program 0 А at a.lg(1,0)\n"
                                        "  system variable 290 1 read exec=4 at a.lg(4,0)\n"
                                        "  system variable 290 2 read exec=4 at a.lg(4,0)\n"
                                        "  system variable 290 3 read exec=4 at a.lg(4,0)\n"
                                        "  system variable 290 7 read exec=4 at a.lg(4,0)\n"
                                        "  system variable 294 0 write exec=10 at a.lg(10,0)\n"
                                        "  array element Замеры[1] global type=313 write exec=4 at a.lg(4,0)\n"
                                        "  array element Замеры[2] global type=313 write exec=4 at a.lg(4,0)\n"
                                        "  array element Замеры[3] global type=313 write exec=4 at a.lg(4,0)\n"
                                        "  array element Замеры[7] global type=313 write exec=4 at a.lg(4,0)\n"
                                        "  array element Замеры[1] global type=313 write exec=7 at a.lg(7,0)\n"
                                        "  array element Замеры[5] global type=313 write exec=12 at a.lg(12,0)\n");
}

// Calls are told apart by the project's own units and by type suffixes; each program lists what it reaches
// through the units it calls, and a name borne by two units reaches both.
TEST_F(VLSeekerTest, CallsAreClassifiedAndProgramsReachUnitsThroughOtherUnits) {
    WriteSource(work / "main.lg", "Программа Главная\nНачало\n"
                                  "    Переменные\n    Начало\n        Цел16 Общая\n    Конец\n"
                                  "    Общая = Общая + 1\n"
                                  "    П\n"
                                  "    Для j [5...2] {\n        x = Рег(j)\n    }\n"
                                  "    Рег()\n"
                                  "    y = Макс(1, 2)\n"
                                  "Конец\n"
                                  "Программа Пустая\nНачало\n    Общая = 0\nКонец\n");
    // Главная calls П, П calls F and A, and A calls G, so G is reached over two units in between.
    // Макс matches no unit by its exact name: the call is recorded, but Макс_Ц16, function 6, is
    // not among the units reached.
    WriteSource(work / "units.lg",
                "Процедура П\nНачало\n    z = F(1)\n    A()\nКонец\n"
                "Функция F\nВходные_Переменные\nНачало\n  Цел16 a\nКонец\n"
                "Выходные_Переменные\nНачало\n  Цел16 r\nКонец\nНачало\n  r = a\nКонец\n"
                "Функция G\nВыходные_Переменные\nНачало\n  Цел16 r\nКонец\nНачало\n  r = 1\nКонец\n"
                "Функция Макс_Ц16\nВыходные_Переменные\nНачало\n  Цел16 r\nКонец\nНачало\n"
                "  r = 1\nКонец\n"
                "Алгоблок A\nВыходные_Переменные\nНачало\n  Цел16 r\nКонец\nНачало\n  r = G()\nКонец\n"
                "Алгоблок Рег\nВыходные_Переменные\nНачало\n  Цел16 r\nКонец\nНачало\n"
                "  r = 2\nКонец\n");
    // The second П. It gets id 2 and the one of units.lg id 3, although the project names more.lg
    // last; the single call in main.lg reaches both.
    WriteSource(work / "more.lg", "Процедура П\nНачало\n    ДВ3 = 1\nКонец\n");
    // The global Общая: INT32 with dimension 0 comes out as type 307, the local Цел16 as 306,
    // which tells the two apart in the listing.
    WriteProject(work / "p.fbp", {"main.lg", "units.lg", "more.lg"},
                 "[VARIABLES]\r\ntable_id=320\r\ncount=1\r\nvar1_id=1\r\nvar1_name=Общая\r\nvar1_type=INT32\r\n"
                 "var1_value=0\r\nvar1_dimension=0\r\n");
    ASSERT_EQ(Update(*seeker, work / "p.fbp"), std::make_pair(S_OK, LONG{0}));
    EXPECT_EQ(ListingOf(*seeker, work), "program 0 Главная at main.lg(1,0)\n"
                                        "  reaches procedure 2 П\n"
                                        "  reaches procedure 3 П\n"
                                        "  reaches function 4 F\n"
                                        "  reaches function 5 G\n"
                                        "  reaches algoblock 7 A\n"
                                        "  reaches algoblock 8 Рег\n"
                                        "  variable Общая local type=306 read exec=7 at main.lg(7,0)\n"
                                        "  variable Общая global type=307 read exec=7 at main.lg(7,0)\n"
                                        "  variable Общая local type=306 write exec=7 at main.lg(7,0)\n"
                                        "  variable Общая global type=307 write exec=7 at main.lg(7,0)\n"
                                        "  calls procedure П exec=8 at main.lg(8,0)\n"
                                        "  calls function Макс exec=13 at main.lg(13,0)\n"
                                        "  calls algoblock Рег #2 exec=10 at main.lg(10,0)\n"
                                        "  calls algoblock Рег #3 exec=10 at main.lg(10,0)\n"
                                        "  calls algoblock Рег #4 exec=10 at main.lg(10,0)\n"
                                        "  calls algoblock Рег #5 exec=10 at main.lg(10,0)\n"
                                        "  calls algoblock Рег #0 exec=12 at main.lg(12,0)\n"
                                        "program 1 Пустая at main.lg(15,0)\n"
                                        "  variable Общая global type=307 write exec=17 at main.lg(17,0)\n"
                                        "procedure 2 П at more.lg(1,0)\n"
                                        "  system variable 294 3 write exec=3 at more.lg(3,0)\n"
                                        "procedure 3 П at units.lg(1,0)\n"
                                        "  calls function F exec=3 at units.lg(3,0)\n"
                                        "  calls algoblock A #0 exec=4 at units.lg(4,0)\n"
                                        "function 4 F at units.lg(6,0)\n"
                                        "function 5 G at units.lg(18,0)\n"
                                        "function 6 Макс_Ц16 at units.lg(26,0)\n"
                                        "algoblock 7 A at units.lg(34,0)\n"
                                        "  calls function G exec=40 at units.lg(40,0)\n"
                                        "algoblock 8 Рег at units.lg(42,0)\n");
}

TEST_F(VLSeekerTest, QueriesThatNameNothingFailAndWriteNothing) {
    ASSERT_EQ(Update(*seeker, demoFolder + "demo.fbp").first, S_OK);
    ULONG programs = 0, procedures = 0;
    ASSERT_EQ(seeker->GetProgramsCount(&programs), S_OK);
    ASSERT_EQ(seeker->GetProceduresCount(&procedures), S_OK);
    ASSERT_GT(procedures, 0u);
    ULONG procedureId = 0;
    ASSERT_EQ(seeker->GetProcedureId(0, &procedureId), S_OK);
    ULONG untouched = 12345;
    // Three misses share one variable: an index equal to the count, an existing id that belongs to
    // a procedure, and an id beyond the units. The value 12345 must survive all three.
    EXPECT_EQ(seeker->GetProgramId(programs, &untouched), E_FAIL);
    EXPECT_EQ(seeker->GetProgramProceduresCount(procedureId, &untouched), E_FAIL);
    EXPECT_EQ(seeker->GetUnitAcessedVariablesCount(1000, &untouched), E_FAIL);
    EXPECT_EQ(untouched, 12345u);
    BSTR name = nullptr;
    ULONG pos = 0;
    // One variable serves for both strings and one for both positions, since a failing call must
    // leave them alone. The id 1000 is a miss as long as the example has no more than 1000 units.
    EXPECT_EQ(seeker->GetUnitInfo(1000, &name, &name, &pos, &pos), E_FAIL);
    EXPECT_EQ(name, nullptr);
}

// Each seeker counts the front end's errors in its own context: one project's failure never flags another's.
TEST_F(VLSeekerTest, TwoSeekersAndATranslationInOneProcessKeepTheirOwnResults) {
    WriteSource(work / "bad.lg", "Программа Плохая\nНачало\n    ДВ1 = = 1\nКонец\n");
    WriteProject(work / "bad.fbp", {"bad.lg"});
    const fs::path good = demoFolder + "demo.fbp";
    ASSERT_EQ(Update(*seeker, good).first, S_OK);
    const std::string demoListing = Listing(*seeker, demoFolder).Write();

    com::ComPtr<IVLSeeker> other = CreateSeeker();
    // The failure belongs to other alone: its flag is 1, the listing of the first seeker stays as
    // it was, and the first seeker's next update still gives 0.
    ASSERT_EQ(Update(*other, work / "bad.fbp"), std::make_pair(S_OK, LONG{1}));
    EXPECT_EQ(Listing(*seeker, demoFolder).Write(), demoListing);
    ASSERT_EQ(Update(*seeker, good), std::make_pair(S_OK, LONG{0}));
    // The one program of bad.lg has the syntax error, so no unit is left to list.
    EXPECT_EQ(ListingOf(*other, work), "");

    com::ComPtr<IVelmorTranslator> translator;
    ASSERT_EQ(
        CoCreateInstance(CLSID_VelmorTranslator, nullptr, CLSCTX_ALL, IID_IVelmorTranslator, translator.VoidOut()),
        S_OK);
    // A failing translation between two updates leaves its errors in its own count.
    ASSERT_EQ(translator->put_ProjectFilePathName(Text((work / "bad.fbp").string()).Get()), S_OK);
    EXPECT_EQ(translator->TranslateProject(), E_FAIL);
    ASSERT_EQ(Update(*seeker, good), std::make_pair(S_OK, LONG{0}));
    EXPECT_EQ(translator->TranslateProject(), E_FAIL);
    EXPECT_EQ(Listing(*seeker, demoFolder).Write(), demoListing);

    // Side by side on two threads, each seeker in its own apartment.
    std::vector<std::pair<HRESULT, LONG>> goodRuns, badRuns;
    // Each thread uses its own seeker and its own vector, and the vectors are read only after both
    // joins, so no lock is needed around them. Update makes no assertions; the results are checked
    // on the main thread.
    std::thread first([&] {
        for (int i = 0; i < 5; ++i)
            goodRuns.push_back(Update(*seeker, good));
    });
    std::thread second([&] {
        for (int i = 0; i < 5; ++i)
            badRuns.push_back(Update(*other, work / "bad.fbp"));
    });
    first.join();
    second.join();
    EXPECT_EQ(goodRuns, std::vector(5, std::make_pair(S_OK, LONG{0})));
    EXPECT_EQ(badRuns, std::vector(5, std::make_pair(S_OK, LONG{1})));
    EXPECT_EQ(Listing(*seeker, demoFolder).Write(), demoListing);
}

// Reads a value below SOFTWARE\Classes of the local machine. A missing key gives no value, which
// compares unequal to any expected text instead of ending the test.
std::optional<std::string> ClassesValue(const std::string& key, std::string_view name = "") {
    const auto opened = win::RegistryKey::Open(win::RegistryHive::LocalMachine, "SOFTWARE\\Classes\\" + key);
    return opened ? opened->QueryString(name) : std::nullopt;
}

TEST_F(VLSeekerTest, RegistersTheClassAsApartmentThreadedWithBothProgIds) {
    // The identifiers are spelled out instead of taken from the header constants, so a change made
    // to a constant alone shows up here.
    const std::string clsid = "CLSID\\{4F69D2F6-0CE2-4C63-A164-7F51087DE6C6}";
    EXPECT_EQ(ClassesValue(clsid), "VLSeeker Class");
    EXPECT_EQ(ClassesValue(clsid + "\\ProgID"), "Tamo.VLSeeker.1");
    EXPECT_EQ(ClassesValue(clsid + "\\VersionIndependentProgID"), "Tamo.VLSeeker");
    EXPECT_EQ(ClassesValue(clsid + "\\TypeLib"), "{E4590252-1F19-416E-B7E3-B72CDD209065}");
    EXPECT_EQ(ClassesValue(clsid + "\\InprocServer32", "ThreadingModel"), "Apartment");
    EXPECT_EQ(ClassesValue("Tamo.VLSeeker.1"), "VLSeeker Class");
    // CurVer leads from the ProgID without a version to the versioned one; the lookup below goes
    // through the versioned name, while SetUp has used the other.
    EXPECT_EQ(ClassesValue("Tamo.VLSeeker\\CurVer"), "Tamo.VLSeeker.1");
    CLSID versioned = GUID_NULL;
    EXPECT_EQ(CLSIDFromProgID(u"Tamo.VLSeeker.1", &versioned), S_OK);
    EXPECT_EQ(versioned, CLSID_VLSeeker);
}

} // namespace
