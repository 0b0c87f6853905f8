// velmorfbd on schemes of every version it writes: an older scheme converted by it translates to the same code as
// the same scheme written directly in the current version, and its dump shows every row of the converted file.

#include "platform/win/CodePage.h"
#include "tools/tests/FreshHomeTest.h"

#include <cstdio>
#include <set>

namespace {

using namespace tools_test;

// Alarm logic with expressions, which versions 6 to 8 hold: a comparison feeds a variable and an IF block, whose
// sections count up or reset a counter. Every line has its route, so that opening the scheme keeps it.
constexpr const char* ExpressionScheme = R"(scheme FBDSchemeType=1
FbdDictionaryVariable FBDDictName="Давление" FBDDictType="REAL32" FBDDictValue="0.0"
FbdDictionaryVariable FBDDictName="Авария" FBDDictType="BOOL" FBDDictValue="0"
FbdDictionaryVariable FBDDictName="Счётчик" FBDDictType="INT16" FBDDictValue="0"
FbdDictionaryConstant FBDDictName="Предел" FBDDictType="REAL32" FBDDictValue="10.0"
FbdElementComment RecordID=4 FBDText="Авария по давлению" FBDLeft=20 FBDTop=300 FBDWidth=200 FBDHeight=30
FbdElementExpression RecordID=1 FBDLevel=1 FBDRunOrder=1 FBDText="Давление > Предел" FBDValueType=3 FBDLeft=20 FBDTop=20 FBDWidth=120 FBDHeight=30
FbdElementVariable RecordID=1 FBDLevel=1 FBDRunOrder=2 FBDVariableName="Авария" FBDValueType=3 FBDLeft=300 FBDTop=20 FBDWidth=80 FBDHeight=20
FbdConnection RecordID=1 FBDSourceTable=325 FBDSourceNumber=1 FBDOutputNumber=1 FBDDestinTable=302 FBDDestinNumber=1 FBDInputNumber=1
FbdConnectionPoint FBDOwnerTable=313 FBDOwnerNumber=1 FBDNumber=1 FBDLeft=140 FBDTop=35
FbdConnectionPoint FBDOwnerTable=313 FBDOwnerNumber=1 FBDNumber=2 FBDLeft=300 FBDTop=35
FbdElementConditionalOp RecordID=1 FBDLevel=1 FBDRunOrder=3 FBDLeft=20 FBDTop=100 FBDWidth=500 FBDHeight=180 FBDSeparatorPos=190
FbdConnection RecordID=2 FBDSourceTable=325 FBDSourceNumber=1 FBDOutputNumber=1 FBDDestinTable=311 FBDDestinNumber=1 FBDInputNumber=1
FbdConnectionPoint FBDOwnerTable=313 FBDOwnerNumber=2 FBDNumber=1 FBDLeft=140 FBDTop=35
FbdConnectionPoint FBDOwnerTable=313 FBDOwnerNumber=2 FBDNumber=2 FBDLeft=140 FBDTop=100
FbdElementExpression RecordID=2 FBDLevel=2 FBDOwnerTable=311 FBDOwnerNumber=1 FBDRunOrder=1 FBDText="Счётчик + 1" FBDValueType=2 FBDLeft=40 FBDTop=120 FBDWidth=100 FBDHeight=30
FbdElementVariable RecordID=2 FBDLevel=2 FBDOwnerTable=311 FBDOwnerNumber=1 FBDRunOrder=2 FBDVariableName="Счётчик" FBDValueType=2 FBDLeft=300 FBDTop=120 FBDWidth=80 FBDHeight=20
FbdConnection RecordID=3 FBDSourceTable=325 FBDSourceNumber=2 FBDOutputNumber=1 FBDDestinTable=302 FBDDestinNumber=2 FBDInputNumber=1
FbdConnectionPoint FBDOwnerTable=313 FBDOwnerNumber=3 FBDNumber=1 FBDLeft=140 FBDTop=135
FbdConnectionPoint FBDOwnerTable=313 FBDOwnerNumber=3 FBDNumber=2 FBDLeft=300 FBDTop=135
FbdElementExpression RecordID=3 FBDLevel=2 FBDOwnerTable=311 FBDOwnerNumber=1 FBDOwnerSection=1 FBDRunOrder=1 FBDText="0" FBDValueType=2 FBDLeft=40 FBDTop=220 FBDWidth=100 FBDHeight=30
FbdElementVariable RecordID=3 FBDLevel=2 FBDOwnerTable=311 FBDOwnerNumber=1 FBDOwnerSection=1 FBDRunOrder=2 FBDVariableName="Счётчик" FBDValueType=2 FBDLeft=300 FBDTop=220 FBDWidth=80 FBDHeight=20
FbdConnection RecordID=4 FBDSourceTable=325 FBDSourceNumber=3 FBDOutputNumber=1 FBDDestinTable=302 FBDDestinNumber=3 FBDInputNumber=1
FbdConnectionPoint FBDOwnerTable=313 FBDOwnerNumber=4 FBDNumber=1 FBDLeft=140 FBDTop=235
FbdConnectionPoint FBDOwnerTable=313 FBDOwnerNumber=4 FBDNumber=2 FBDLeft=300 FBDTop=235
)";

// A constant and a variable, with a break in an IF block: what versions 4 and 5, without expressions, hold too.
constexpr const char* ConstantScheme = R"(scheme FBDSchemeType=1
FbdDictionaryVariable FBDDictName="Сумма" FBDDictType="REAL32" FBDDictValue="0.0"
FbdDictionaryVariable FBDDictName="Флаг" FBDDictType="BOOL" FBDDictValue="0"
FbdDictionaryConstant FBDDictName="Ноль" FBDDictType="REAL32" FBDDictValue="0.0"
FbdElementConstant RecordID=1 FBDLevel=1 FBDRunOrder=1 FBDText="Ноль" FBDValueType=1 FBDLeft=20 FBDTop=20 FBDWidth=60 FBDHeight=20
FbdElementVariable RecordID=1 FBDLevel=1 FBDRunOrder=2 FBDVariableName="Сумма" FBDValueType=1 FBDLeft=200 FBDTop=20 FBDWidth=80 FBDHeight=20
FbdConnection RecordID=1 FBDSourceTable=303 FBDSourceNumber=1 FBDOutputNumber=1 FBDDestinTable=302 FBDDestinNumber=1 FBDInputNumber=1
FbdConnectionPoint FBDOwnerTable=313 FBDOwnerNumber=1 FBDNumber=1 FBDLeft=80 FBDTop=30
FbdConnectionPoint FBDOwnerTable=313 FBDOwnerNumber=1 FBDNumber=2 FBDLeft=200 FBDTop=30
)";

// A system variable fed by a logical constant: a version-3 variable names no program variable, only a system
// variable by its type and number, so this scheme is written for the controller example, whose database has them.
constexpr const char* SystemVariableScheme = R"(scheme FBDSchemeType=1
FbdDictionaryConstant FBDDictName="Тревога" FBDDictType="BOOL" FBDDictValue="1"
FbdElementConstant RecordID=1 FBDLevel=1 FBDRunOrder=1 FBDText="Тревога" FBDValueType=3 FBDLeft=20 FBDTop=20 FBDWidth=60 FBDHeight=20
FbdElementVariable RecordID=1 FBDLevel=1 FBDRunOrder=2%s FBDVariableType=4 FBDVariableNumber=2 FBDVariableAttrNumber=-1 FBDValueType=3 FBDLeft=200 FBDTop=20 FBDWidth=80 FBDHeight=20
FbdConnection RecordID=1 FBDSourceTable=303 FBDSourceNumber=1 FBDOutputNumber=1 FBDDestinTable=302 FBDDestinNumber=1 FBDInputNumber=1
FbdConnectionPoint FBDOwnerTable=313 FBDOwnerNumber=1 FBDNumber=1 FBDLeft=80 FBDTop=30
FbdConnectionPoint FBDOwnerTable=313 FBDOwnerNumber=1 FBDNumber=2 FBDLeft=200 FBDTop=30
)";

class VelmorfbdTest : public FreshHomeTest {
protected:
    static constexpr const char* Scheme = "examples/demo/Сигнализация.dfb";

    void SetUp() override {
        FreshHomeTest::SetUp();
        InstallAsSetupDoes();
        LayOutAsTheRepository("demo");
    }
    // Runs the commands in the test's folder and expects them to succeed.
    void Succeed(const std::string& commands) const {
        const auto [status, output] = Run(commands);
        ASSERT_EQ(status, 0) << commands << "\n" << output;
    }
    void WriteDescription(const char* text) const { std::ofstream(folder_ / "scheme.txt") << text; }
    // The translation of the demo project's scheme: its regenerated source, in UTF-8, and its code.
    std::string Translated() const {
        Succeed(Quoted(Bin() / "velmorc") + " examples/demo/demo.fbp");
        return win::AnsiToUtf8(ReadFile(folder_ / "examples/demo/Сигнализация.out.lg")) + "\n--- code ---\n" +
               ReadFile(folder_ / "examples/demo/Сигнализация.out");
    }
    static std::string ReadFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

TEST_F(VelmorfbdTest, AnOlderSchemeConvertedTranslatesToTheSameCodeAsTheSameSchemeWrittenAsACurrentOne) {
    struct Case {
        const char* description;
        std::set<int> versions;
        // What the translation of the current scheme shows of it.
        const char* translated;
    };
    for (const Case& test :
         {Case{ExpressionScheme, {6, 7, 8}, "Счётчик + 1"}, Case{ConstantScheme, {4, 5, 6, 7, 8}, "Сумма"}}) {
        WriteDescription(test.description);
        Succeed(Quoted(Bin() / "velmorfbd") + " scheme.txt " + Scheme);
        const std::string current = Translated();
        ASSERT_NE(current.find(test.translated), std::string::npos) << current;
        for (const int version : test.versions) {
            SCOPED_TRACE(version);
            Succeed(Quoted(Bin() / "velmorfbd") + " --version " + std::to_string(version) + " scheme.txt " + Scheme);
            const std::string old = ReadFile(folder_ / Scheme);
            Succeed(Quoted(Bin() / "velmorfbd") + " convert " + Scheme);
            EXPECT_EQ(ReadFile(folder_ / (std::string(Scheme) + ".old")), old);
            EXPECT_EQ(Translated(), current);
        }
    }
}

TEST_F(VelmorfbdTest, AVersion3SchemeConvertedTranslatesToTheSameCodeAsTheSameSchemeWrittenAsACurrentOne) {
    LayOutAsTheRepository("controller");
    const std::string scheme = "examples/controller/Защита.dfb";
    const auto translated = [&] {
        Succeed(Quoted(Bin() / "velmorc") + " examples/controller/controller.fbp");
        return win::AnsiToUtf8(ReadFile(folder_ / "examples/controller/Защита.out.lg")) + "\n--- code ---\n" +
               ReadFile(folder_ / "examples/controller/Защита.out");
    };
    const auto describe = [&](const char* pattern) {
        char text[2048];
        std::snprintf(text, sizeof text, SystemVariableScheme, pattern);
        WriteDescription(text);
    };
    // The conversion makes a variable of types 1 to 5 a system variable (pattern 1), which version 3 does not store.
    describe(" FBDVariablePattern=1");
    Succeed(Quoted(Bin() / "velmorfbd") + " scheme.txt " + scheme);
    const std::string current = translated();
    ASSERT_NE(current.find("Тревога"), std::string::npos) << current;
    describe("");
    Succeed(Quoted(Bin() / "velmorfbd") + " --version 3 scheme.txt " + scheme);
    const std::string old = ReadFile(folder_ / scheme);
    Succeed(Quoted(Bin() / "velmorfbd") + " convert " + scheme);
    EXPECT_EQ(ReadFile(folder_ / (scheme + ".old")), old);
    EXPECT_EQ(translated(), current);
}

TEST_F(VelmorfbdTest, TheDumpOfAConvertedVersion6SchemeShowsEveryRowOfTheCurrentFile) {
    WriteDescription(ExpressionScheme);
    Succeed(Quoted(Bin() / "velmorfbd") + " --version 6 scheme.txt " + Scheme);
    Succeed(Quoted(Bin() / "velmorfbd") + " convert " + Scheme);
    const auto [status, dump] = Run(Quoted(Bin() / "velmorfbd") + " dump " + Scheme);
    ASSERT_EQ(status, 0) << dump;
    EXPECT_EQ(dump, ReadFile(fs::path(SOURCE_DIR) / "tools/tests/data/converted-from-version-6.txt"));

    // Written back as a description of the current version, the dump gives the same rows.
    std::ofstream(folder_ / "dump.txt") << dump;
    Succeed(Quoted(Bin() / "velmorfbd") + " dump.txt again.dfb");
    EXPECT_EQ(Run(Quoted(Bin() / "velmorfbd") + " dump again.dfb").second, dump);
}

TEST_F(VelmorfbdTest, WhatCannotBeWrittenDumpedOrConvertedIsRefusedWithTheReason) {
    WriteDescription("FbdElementExpression RecordID=1 FBDText=\"1\"\n");
    std::ofstream(folder_ / "notes.txt") << "not a scheme\n";
    struct Case {
        std::string arguments;
        int status;
        std::string start;
    };
    for (const Case& test : {Case{"--version 5 scheme.txt v5.dfb", 1, "velmorfbd: scheme.txt: line 1: no table"},
                             Case{"--version 2 scheme.txt v2.dfb", 1, "velmorfbd: scheme.txt: no scheme version 2"},
                             Case{"dump notes.txt", 1, "velmorfbd: notes.txt: not a scheme file"},
                             Case{"convert notes.txt", 1, "velmorfbd: notes.txt: not converted"},
                             Case{"--version x scheme.txt x.dfb", 2, "usage: velmorfbd"}}) {
        const auto [status, output] = Run(Quoted(Bin() / "velmorfbd") + " " + test.arguments);
        EXPECT_EQ(status, test.status) << test.arguments << "\n" << output;
        EXPECT_TRUE(output.starts_with(test.start)) << test.arguments << "\n" << output;
    }
    Succeed(Quoted(Bin() / "velmorfbd") + " scheme.txt current.dfb");
    const auto [status, output] = Run(Quoted(Bin() / "velmorfbd") + " convert current.dfb");
    EXPECT_EQ(status, 1) << output;
    EXPECT_FALSE(fs::exists(folder_ / "current.dfb.old"));
}

// The width and height a PNG file's header gives.
std::pair<uint32_t, uint32_t> PngSize(const std::string& png) {
    const auto at = [&png](std::size_t offset) {
        uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i)
            value = (value << 8) | static_cast<uint8_t>(png.at(offset + i));
        return value;
    };
    return png.size() < 24 || !png.starts_with("\x89PNG") ? std::pair<uint32_t, uint32_t>{} : std::pair{at(16), at(20)};
}

TEST_F(VelmorfbdTest, APictureCoversTheSchemeWithAMarginAndNamesEachLineTheOpeningRepairs) {
    // The laid-out alarm diagram reaches from (40, 40) to (510, 200): its picture, 30 units more on each side.
    Succeed(Quoted(Bin() / "velmorfbd") + " picture " + Scheme + " alarm.png");
    EXPECT_EQ(PngSize(ReadFile(folder_ / "alarm.png")), (std::pair<uint32_t, uint32_t>{530, 220}));

    WriteDescription("FbdElementConstant RecordID=1 FBDText=\"Ноль\" FBDValueType=1 FBDLeft=20 FBDTop=20\n"
                     "FbdElementVariable RecordID=1 FBDVariableName=\"Сумма\" FBDValueType=1 FBDLeft=200 FBDTop=20\n"
                     "FbdConnection RecordID=1 FBDSourceTable=303 FBDSourceNumber=1 FBDOutputNumber=1 "
                     "FBDDestinTable=302 FBDDestinNumber=1 FBDInputNumber=1\n");
    Succeed(Quoted(Bin() / "velmorfbd") + " scheme.txt unrouted.dfb");
    const auto [status, output] = Run(Quoted(Bin() / "velmorfbd") + " picture unrouted.dfb unrouted.png");
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("velmorfbd: Линия 1 не имеет точек - удалена\n"), std::string::npos) << output;
    EXPECT_GT(PngSize(ReadFile(folder_ / "unrouted.png")).first, 0u);
}

TEST_F(VelmorfbdTest, APictureOfWhatIsNoCurrentSchemeOrToWhereNothingCanBeWrittenIsRefused) {
    std::ofstream(folder_ / "notes.txt") << "not a scheme\n";
    WriteDescription("FbdElementExpression RecordID=1 FBDText=\"1\"\n");
    Succeed(Quoted(Bin() / "velmorfbd") + " --version 8 scheme.txt v8.dfb");
    struct Case {
        std::string arguments;
        int status;
        std::string message;
    };
    for (const Case& test :
         {Case{"picture notes.txt n.png", 1, "velmorfbd: notes.txt: not a current scheme file"},
          Case{"picture v8.dfb v8.png", 1, "velmorfbd: v8.dfb: not a current scheme file"},
          Case{"picture " + std::string(Scheme) + " missing/alarm.png", 1, "velmorfbd: cannot write missing/alarm.png"},
          Case{"picture " + std::string(Scheme), 2, "usage: velmorfbd"}}) {
        const auto [status, output] = Run(Quoted(Bin() / "velmorfbd") + " " + test.arguments);
        EXPECT_EQ(status, test.status) << test.arguments << "\n" << output;
        EXPECT_NE(output.find(test.message), std::string::npos) << test.arguments << "\n" << output;
    }
    EXPECT_FALSE(fs::exists(folder_ / "n.png"));
    EXPECT_FALSE(fs::exists(folder_ / "v8.png"));
}

// One flipped bit of a coordinate can place an element tens of thousands of units away, or at the end of the 32-bit
// range: such a picture is refused with its size before any image is made, and one just inside the bound is painted.
TEST_F(VelmorfbdTest, APictureLargerThanTheBoundIsRefusedWithItsSize) {
    struct Case {
        std::string left, top;
        int status;
        std::string message;
    };
    for (const Case& test :
         {Case{"40000", "20", 1, "velmorfbd: far.dfb: the picture would be 40230 x 70 pixels"},
          Case{"2147483000", "2147483000", 1, "velmorfbd: far.dfb: the picture would be "},
          Case{"20000", "20000", 1, "velmorfbd: far.dfb: the picture would be 20230 x 20050 pixels, more than"},
          Case{"20", "20", 0, ""}}) {
        WriteDescription(("FbdElementConstant RecordID=1 FBDText=\"Ноль\" FBDValueType=1 FBDLeft=20 FBDTop=20 "
                          "FBDWidth=60 FBDHeight=20\n"
                          "FbdElementVariable RecordID=1 FBDVariableName=\"Сумма\" FBDValueType=1 FBDLeft=" +
                          test.left + " FBDTop=" + test.top + " FBDWidth=200 FBDHeight=20\n")
                             .c_str());
        fs::remove(folder_ / "far.png");
        Succeed(Quoted(Bin() / "velmorfbd") + " scheme.txt far.dfb");
        const auto [status, output] = Run(Quoted(Bin() / "velmorfbd") + " picture far.dfb far.png");
        EXPECT_EQ(status, test.status) << test.left << "\n" << output;
        EXPECT_EQ(fs::exists(folder_ / "far.png"), test.status == 0) << test.left;
        EXPECT_NE(output.find(test.message), std::string::npos) << test.left << "\n" << output;
    }
}

// A conversion killed half-way leaves its temporary file, which may be large, beside the scheme: the next conversion
// of that scheme removes it, and leaves alone the temporary files of other schemes and any other file.
TEST_F(VelmorfbdTest, AConversionRemovesWhatAKilledConversionOfTheSameSchemeLeft) {
    WriteDescription(ConstantScheme);
    Succeed(Quoted(Bin() / "velmorfbd") + " --version 5 scheme.txt old.dfb");
    const std::set<std::string> kept{".other.dfb.velmor-convert-AbC123", ".old.dfb.velmor-convert-notours",
                                     "old.dfb.velmor-convert-Xy1234"};
    for (const std::string& name : kept)
        std::ofstream(folder_ / name) << "kept";
    std::ofstream(folder_ / ".old.dfb.velmor-convert-Q1w2E3") << std::string(1 << 20, 'x');
    Succeed(Quoted(Bin() / "velmorfbd") + " convert old.dfb");
    std::set<std::string> temporaries;
    for (const auto& entry : fs::directory_iterator(folder_)) {
        if (entry.path().filename().string().find("velmor-") != std::string::npos)
            temporaries.insert(entry.path().filename().string());
    }
    EXPECT_EQ(temporaries, kept);
}

} // namespace
