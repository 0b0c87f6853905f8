// The translator as its clients see it: registered by the registration tool into a registry of the test's own,
// created by its ProgID, driven through IVelmorTranslator and heard through its connection point; and the
// command-line driver velmorc over the bundled example.

#include "interfaces/VelmorTranslator.h"

#include "platform/com/Bstr.h"
#include "platform/com/Com.h"
#include "platform/com/tests/DefaultDataFolder.h"
#include "platform/win/Registry.h"
#include "testing/RunCommand.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Records each event as a line: "error FILE(POS1,POS2) ID: TEXT", "message: TEXT" and the same for warnings.
class RecordingSink final : public com::Object<IVelmorTranslatorError> {
public:
    // Only a reference is kept, so the caller's lines must outlive the sink, that is, last until
    // the connection is ended.
    explicit RecordingSink(Lines& lines) : lines_(lines) {}

    HRESULT TranslatorError(BSTR fileName, ULONG id1, ULONG id2, ULONG code, BSTR text) override {
        lines_.push_back("error " + Positioned(fileName, id1, id2, code, text));
        return S_OK;
    }
    HRESULT TranslatorErrorMessage(BSTR text) override {
        lines_.push_back("message: " + com::ToUtf8(text));
        return S_OK;
    }
    HRESULT TranslatorWarning(BSTR fileName, ULONG id1, ULONG id2, ULONG code, BSTR text) override {
        lines_.push_back("warning " + Positioned(fileName, id1, id2, code, text));
        return S_OK;
    }
    HRESULT TranslatorWarningMessage(BSTR text) override {
        lines_.push_back("warning message: " + com::ToUtf8(text));
        // What a sink returns is ignored.
        return E_FAIL;
    }

private:
    // Text arrives as UTF-16 and is recorded as UTF-8, so the tests can compare it with plain
    // literals.
    static std::string Positioned(BSTR fileName, ULONG id1, ULONG id2, ULONG code, BSTR text) {
        return com::ToUtf8(fileName) + "(" + std::to_string(id1) + "," + std::to_string(id2) + ") " +
               std::to_string(code) + ": " + com::ToUtf8(text);
    }

    Lines& lines_;
};

// These projects are translated where they lie, unlike the example, which each test copies first.
const std::string FixtureFolder = std::string(TRANSLATION_TEST_DATA) + "/translation/";

class VelmorTranslatorTest : public ::testing::Test {
protected:
    // The order matters: the data folder comes first, then the registration of both libraries, and
    // only then the lookup by ProgID, which reads what the registration wrote. Every step uses
    // ASSERT, because the later ones have nothing to work on once an earlier one fails.
    void SetUp() override {
        com::testing::InstallDefaultDataFolder(home.Path());
        // Translating writes beside the sources: each test translates its own copy of the example.
        std::filesystem::copy(std::filesystem::path(EXAMPLES_DIR) / "demo", home.Path() / "demo",
                              std::filesystem::copy_options::recursive);
        ExampleProject = (home.Path() / "demo" / "demo.fbp").string();
        ASSERT_EQ(testing_peers::RunCommand(std::string(VELMORREG_PATH) + " " + VLCOMPILER_PATH).first, 0);
        // The library core answers the calls of the example's message functions.
        ASSERT_EQ(testing_peers::RunCommand(std::string(VELMORREG_PATH) + " " + VLSHELF_PATH).first, 0);
        // Starts as the null GUID, so the comparison below can only succeed with a value that the
        // lookup wrote.
        CLSID clsid = GUID_NULL;
        ASSERT_EQ(CLSIDFromProgID(u"Tamo.VelmorTranslator", &clsid), S_OK);
        ASSERT_EQ(clsid, CLSID_VelmorTranslator);
        ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IVelmorTranslator, translator.VoidOut()), S_OK);
        // Events do not come through IVelmorTranslator: the container interface of the same object
        // leads to the connection point, where sinks are attached.
        com::ComPtr<IConnectionPointContainer> container;
        ASSERT_EQ(translator.As(container), S_OK);
        ASSERT_EQ(container->FindConnectionPoint(IID_IVelmorTranslatorError, &point), S_OK);
    }

    // Connects a new sink that writes into the given lines and returns the cookie needed to
    // disconnect it. The temporary pointer gives up its reference at the end of the statement, so
    // from then on the connection alone keeps the sink alive. The check is an EXPECT because
    // ASSERT cannot be used in a function that returns a value.
    DWORD Advise(Lines& lines) {
        DWORD cookie = 0;
        EXPECT_EQ(point->Advise(com::MakeObject<RecordingSink>(lines).Get(), &cookie), S_OK);
        return cookie;
    }

    // A failed ASSERT leaves only this helper, not the test that called it.
    void PutProject(const std::string& path) {
        ASSERT_EQ(translator->put_ProjectFilePathName(com::Bstr::FromUtf8(path).Get()), S_OK);
    }

    // Members are destroyed in reverse order, so the connection point and the translator are
    // released while the home folder still exists.
    testing_peers::TemporaryHome home;
    std::string ExampleProject;
    com::ComPtr<IVelmorTranslator> translator;
    com::ComPtr<IConnectionPoint> point;
};

// Reads a value below the machine-wide Classes key. A missing key and a missing value both give
// nullopt, so a test that expects nullopt must first show that the key is there.
std::optional<std::string> ClassesValue(const std::string& key, std::string_view name = "") {
    const auto opened = win::RegistryKey::Open(win::RegistryHive::LocalMachine, "SOFTWARE\\Classes\\" + key);
    return opened ? opened->QueryString(name) : std::nullopt;
}

TEST_F(VelmorTranslatorTest, RegistersTheClassWithItsProgIdsAndTypeLibraryButNoThreadingModel) {
    const std::string clsid = "CLSID\\{2C8C8DE4-B7FF-4C70-8156-8D880473AA63}";
    EXPECT_EQ(ClassesValue(clsid), "VelmorTranslator Class");
    EXPECT_EQ(ClassesValue(clsid + "\\ProgID"), "Tamo.VelmorTranslator.1");
    EXPECT_EQ(ClassesValue(clsid + "\\VersionIndependentProgID"), "Tamo.VelmorTranslator");
    EXPECT_EQ(ClassesValue(clsid + "\\TypeLib"), "{F1614EED-FC35-4412-864D-9B30DB126888}");
    // Proves that the key exists, so the nullopt on the next line can only mean that the value is
    // absent.
    EXPECT_TRUE(ClassesValue(clsid + "\\InprocServer32"));
    EXPECT_EQ(ClassesValue(clsid + "\\InprocServer32", "ThreadingModel"), std::nullopt);
    EXPECT_EQ(ClassesValue("Tamo.VelmorTranslator.1"), "VelmorTranslator Class");
    EXPECT_EQ(ClassesValue("Tamo.VelmorTranslator\\CurVer"), "Tamo.VelmorTranslator.1");
}

TEST_F(VelmorTranslatorTest, PropertiesKeepTheirValuesUntilReset) {
    // Starts at a value the getter is not expected to return, so the check for 0 shows that it was
    // written.
    LONG check = -1;
    ASSERT_EQ(translator->get_CheckUsedTamoVariables(&check), S_OK);
    EXPECT_EQ(check, 0);
    // The property is a flag: any value but zero is meant to read back as 1, shown here with 5.
    ASSERT_EQ(translator->put_CheckUsedTamoVariables(5), S_OK);
    ASSERT_EQ(translator->get_CheckUsedTamoVariables(&check), S_OK);
    EXPECT_EQ(check, 1);
    // No such file exists, and the setter still succeeds: the path is stored, not opened. Its
    // Cyrillic letters also check the conversion to UTF-16 and back.
    PutProject("/проекты/Насосная/demo.fbp");
    com::Bstr path;
    ASSERT_EQ(translator->get_ProjectFilePathName(path.Out()), S_OK);
    EXPECT_EQ(path.ToUtf8(), "/проекты/Насосная/demo.fbp");
    EXPECT_EQ(translator->get_ProjectFilePathName(nullptr), E_POINTER);
    EXPECT_EQ(translator->get_CheckUsedTamoVariables(nullptr), E_POINTER);

    // Reset brings both properties back to the values of a new translator: 0 and an empty path.
    ASSERT_EQ(translator->Reset(), S_OK);
    ASSERT_EQ(translator->get_CheckUsedTamoVariables(&check), S_OK);
    EXPECT_EQ(check, 0);
    ASSERT_EQ(translator->get_ProjectFilePathName(path.Out()), S_OK);
    EXPECT_EQ(path.ToUtf8(), "");
    // A null BSTR stands for an empty string in COM, so the setter accepts it, whereas a null
    // output pointer is an error.
    ASSERT_EQ(translator->put_ProjectFilePathName(nullptr), S_OK);
}

// Two sinks with separate lists must record the same events. After the first is disconnected, a
// second run must reach the remaining one only.
TEST_F(VelmorTranslatorTest, EverySinkHearsEveryLineInConnectionOrderUntilUnadvised) {
    Lines first;
    Lines second;
    const DWORD firstCookie = Advise(first);
    const DWORD secondCookie = Advise(second);
    PutProject(FixtureFolder + "syntax-error/project.fbp");
    EXPECT_EQ(translator->TranslateProgram(com::Bstr::FromUtf8("Main").Get()), E_FAIL);
    // The whole sequence is fixed, not just the error: the opening line, the analysis, the file
    // being read, the error at position (3,0) with code 35, and the summary with its count of 1.
    const Lines expected = {
        "message: Трансляция программы Main ...",
        "message: Синтаксический анализ...",
        "message: main.lg",
        "error " + FixtureFolder + "syntax-error/main.lg(3,0) 35: Синтаксическая ошибка.",
        "message: \nТрансляция прошла неудачно. Количество ошибок - 1\n",
    };
    EXPECT_EQ(first, expected);
    EXPECT_EQ(second, expected);

    ASSERT_EQ(point->Unadvise(firstCookie), S_OK);
    // Both lists are emptied, so what they hold afterwards comes from the second run alone.
    first.clear();
    second.clear();
    EXPECT_EQ(translator->TranslateProject(), E_FAIL);
    EXPECT_EQ(first, Lines{});
    // Only the number of lines is compared, since translating the whole project opens with a
    // different line than translating one program.
    EXPECT_EQ(second.size(), 5u);
    ASSERT_EQ(point->Unadvise(secondCookie), S_OK);
}

TEST_F(VelmorTranslatorTest, TranslatesTheExampleProjectAndEachOfItsPrograms) {
    Lines lines;
    const DWORD cookie = Advise(lines);
    PutProject(ExampleProject);
    EXPECT_EQ(translator->TranslateProject(), S_OK);
    // Calling back() on an empty vector is undefined, so the test stops here if no event came.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "message: \nОК. Трансляция прошла успешно.\n");
    for (const char* program : {"Насосная", "Освещение"}) {
        // Without this, the success line of the previous run could pass for that of this program.
        lines.clear();
        EXPECT_EQ(translator->TranslateProgram(com::Bstr::FromUtf8(program).Get()), S_OK) << program;
        EXPECT_EQ(lines.back(), "message: \nОК. Трансляция прошла успешно.\n") << program;
    }
    translator->Reset();
    point->Unadvise(cookie);
}

TEST_F(VelmorTranslatorTest, AMissingProjectFailsWithTheFormatError) {
    Lines lines;
    const DWORD cookie = Advise(lines);
    // Neither a project path nor a program name is given. The first message therefore has two
    // blanks where the name would stand, the second has empty quotes, and the failure counts as
    // one error.
    EXPECT_EQ(translator->TranslateProgram(nullptr), E_FAIL);
    EXPECT_EQ(lines, (Lines{"message: Трансляция программы  ...", "message: Ошибка формата файла проекта ''",
                            "message: \nТрансляция прошла неудачно. Количество ошибок - 1\n"}));
    point->Unadvise(cookie);
}

class VelmorcTest : public VelmorTranslatorTest {
protected:
    // Runs the build's velmorc (VELMOR_BIN names the folder) with the test's registry.
    std::pair<int, std::string> Velmorc(const std::string& arguments) {
        const char* bin = std::getenv("VELMOR_BIN");
        if (bin == nullptr) {
            // ASSERT is not possible in a function that returns a value, so the failure is
            // recorded and a status of -1 returned, which matches none of the statuses the tests
            // expect.
            ADD_FAILURE() << "VELMOR_BIN is not set";
            return {-1, std::string()};
        }
        // Setting VELMOR_HOME for this command points the driver at the registry that SetUp
        // filled. The arguments go to the shell as they are, so a caller can add a redirection but
        // must quote its own paths.
        return testing_peers::RunCommand("VELMOR_HOME='" + home.Path().string() + "' '" + bin + "/velmorc' " +
                                         arguments);
    }
};

TEST_F(VelmorcTest, TranslatesTheExampleProject) {
    const auto [status, output] = Velmorc("'" + ExampleProject + "'");
    EXPECT_EQ(status, 0) << output;
    EXPECT_TRUE(output.starts_with("Трансляция проекта...\nСинтаксический анализ...\n")) << output;
    // The last message begins and ends with a line break of its own and the driver adds one after
    // each message, hence the doubled breaks at both ends.
    EXPECT_TRUE(output.ends_with("\n\nОК. Трансляция прошла успешно.\n\n")) << output;
}

TEST_F(VelmorcTest, PrintsErrorsWithTheirFileAndPositionAndFails) {
    // The word after the project path selects a single program; without it the whole project is
    // translated.
    const auto [status, output] = Velmorc("'" + FixtureFolder + "syntax-error/project.fbp' Main");
    EXPECT_EQ(status, 1);
    // The driver puts the position before the word "error", unlike the recording sink above, and
    // prints plain messages without a prefix.
    EXPECT_EQ(output, "Трансляция программы Main ...\nСинтаксический анализ...\nmain.lg\n" + FixtureFolder +
                          "syntax-error/main.lg(3,0): error 35: Синтаксическая ошибка.\n"
                          "\nТрансляция прошла неудачно. Количество ошибок - 1\n\n");
}

// The example targets a workstation: asked to check the used variables, the translation needs the SCADA server,
// which does not run here.
TEST_F(VelmorcTest, ChecksTheUsedVariablesOnlyWhenAsked) {
    const auto [status, output] = Velmorc("--check-variables '" + ExampleProject + "'");
    EXPECT_EQ(status, 1) << output;
    EXPECT_NE(output.find("\nПроверка наличия в базе данных используемых системных переменных...\n"
                          "Не запущен сервер базы данных.\n"),
              std::string::npos)
        << output;
    // The same project succeeds without the option, so the failure above came from the check and
    // not from the example.
    EXPECT_EQ(Velmorc("'" + ExampleProject + "'").first, 0);
}

TEST_F(VelmorcTest, RefusesToRunWithoutTheRegisteredTranslator) {
    // Undoes the registration made by SetUp, in this test's own registry.
    ASSERT_EQ(testing_peers::RunCommand(std::string(VELMORREG_PATH) + " -u " + VLCOMPILER_PATH).first, 0);
    // Status 2 means that no translation took place, as opposed to 1 for a translation that
    // failed.
    EXPECT_EQ(Velmorc("'" + ExampleProject + "' 2>/dev/null").first, 2);
    EXPECT_EQ(Velmorc("2>/dev/null").first, 2);
}

} // namespace
