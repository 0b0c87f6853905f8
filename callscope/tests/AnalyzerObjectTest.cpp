// The analyser object: its registration in the call analysers' category, the description of a call, the message
// lists, and the four sources as the object opens, keeps, rebuilds and gives them up.

#include "callscope/CMsg2Msg3KvitAnalyzer.h"
#include "callscope/tests/CallDescription.h"
#include "callscope/tests/MessageSources.h"
#include "platform/com/Com.h"
#include "platform/win/Registry.h"
#include "testing/ControllerFolder.h"
#include "testing/RunCommand.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace callscope::testing {
namespace {

constexpr LONG Server = CMsg2Msg3KvitAnalyzer::ServerPlatform;
constexpr LONG Controller = CMsg2Msg3KvitAnalyzer::ControllerPlatform;

// Dictionary 1 exists and has no event 77. Kind 0 with number 0 names no variable, so the event is
// the only thing to complain about.
const std::vector<Argument> MissingEvent = {Int(1), Int(77), Int(0), Int(0)};
const Texts MissingEventTexts{{"Message2 - Событие 77 в словаре 1 не существует."}};
const Texts NoDictionaries{{"Message2 - Недоступна информация о словарях и событиях."}};
const Texts NoSources{{"Message2 - Недоступна информация о словарях и событиях.",
                       "Message2 - Недоступна информация о системных переменных."}};

// GoogleTest builds a new fixture for each test, so a source that failed in one test is not
// remembered in the next. The analyser is declared after sources_ and is therefore released first,
// while the home folder and the server peer still exist.
class AnalyzerObjectTest : public ::testing::Test {
protected:
    // A copy of the example's controller-database folder, which the test may change.
    std::string CopyOfFolder(const std::string& name) {
        // Without copy options only the files directly in the folder are copied, not its
        // subfolders. Tests may delete or change the copy without touching the example that other
        // tests read.
        const std::string copy = sources_.Home().File(name);
        std::filesystem::copy(ControllerDbFolder(), copy);
        return copy;
    }

    void SetFolder(const std::string& folder) {
        // A fatal failure here leaves only this helper; the calling test would go on with the
        // folder unset.
        ASSERT_EQ(analyzer_->SetControllerDbPath(com::Bstr::FromUtf8(folder).Get()), S_OK);
    }

    MessageSources sources_;
    com::ComPtr<CMsg2Msg3KvitAnalyzer> analyzer_ = com::MakeObject<CMsg2Msg3KvitAnalyzer>();
};

TEST_F(AnalyzerObjectTest, FreshObjectHasNoTexts) {
    // Starting from -1 shows that the call really writes the 0.
    LONG count = -1;
    EXPECT_EQ(analyzer_->GetErrorsCount(&count), S_OK);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(analyzer_->GetWarningsCount(&count), S_OK);
    EXPECT_EQ(count, 0);
    // A recognisable non-null pointer, never read as a string: had a failing call stored null or a
    // text, the comparison below would notice.
    BSTR text = reinterpret_cast<BSTR>(&count);
    EXPECT_EQ(analyzer_->GetErrorMessage(0, &text), E_FAIL);
    EXPECT_EQ(analyzer_->GetWarningMessage(-1, &text), E_FAIL);
    EXPECT_EQ(text, reinterpret_cast<BSTR>(&count)) << "a failed read writes nothing";
}

TEST_F(AnalyzerObjectTest, TextsReadBackInTheOrderTheyWereAddedAndOutOfRangeFails) {
    SetFolder(ControllerDbFolder());
    // With no inputs at all, each fixed argument that is missing gives its own error. Three errors
    // have the indexes 0 to 2, which makes 3 the first index out of range.
    const Texts texts = Check(*analyzer_, Controller, "Message2", {});
    ASSERT_EQ(texts.errors.size(), 3u);
    EXPECT_EQ(texts.errors[0], "Message2 - Не задан номер словаря.");
    EXPECT_EQ(texts.errors[2], "Message2 - Не задан номер переменной.");
    BSTR text = nullptr;
    EXPECT_EQ(analyzer_->GetErrorMessage(3, &text), E_FAIL);
    EXPECT_EQ(analyzer_->GetErrorMessage(-1, &text), E_FAIL);
    EXPECT_EQ(text, nullptr);
}

TEST_F(AnalyzerObjectTest, SecondTypeOfAnInputFailsAndTheFirstStays) {
    SetFolder(ControllerDbFolder());
    analyzer_->Reset();
    analyzer_->SetPlatformCode(Controller);
    analyzer_->SetFunctionName(com::Bstr::FromUtf8("Message2").Get());
    // The constants come out as 1, 5, 0 and 0 for inputs 1 to 4: dictionary 1, event 5, no
    // variable. Event 5 has a single %d, so input 5 is its only format argument.
    for (LONG input = 1; input <= 4; ++input) {
        ASSERT_EQ(analyzer_->SetInputDataType(input, 2), S_OK);
        ASSERT_EQ(analyzer_->SetConstantInputValue(input, com::Variant(LONG{input == 2 ? 5 : input == 1}).Detach()),
                  S_OK);
    }
    EXPECT_EQ(analyzer_->SetInputDataType(5, 2), S_OK);
    // Had type 4, a string, replaced type 2, the check below would report that argument 5 must be
    // an integer.
    EXPECT_EQ(analyzer_->SetInputDataType(5, 4), E_FAIL);
    ASSERT_EQ(analyzer_->CheckFunctionCall(), S_OK);
    EXPECT_EQ(ReadTexts(*analyzer_, true), std::vector<std::string>{}) << "input 5 stays an integer for %d";
}

TEST_F(AnalyzerObjectTest, FirstConstantOfAnInputIsKeptAndTheSecondFreed) {
    SetFolder(ControllerDbFolder());
    analyzer_->Reset();
    analyzer_->SetPlatformCode(Controller);
    analyzer_->SetFunctionName(com::Bstr::FromUtf8("Message3").Get());
    analyzer_->SetInputDataType(1, 2);
    analyzer_->SetInputDataType(2, 2);
    EXPECT_EQ(analyzer_->SetConstantInputValue(1, com::Variant(LONG{1}).Detach()), S_OK);
    // Detach gives up the variant's ownership, so the string "99" belongs to the analyser even
    // though it is not kept. The call still returns S_OK, unlike a second type for an input, which
    // fails.
    EXPECT_EQ(analyzer_->SetConstantInputValue(1, com::Variant("99").Detach()), S_OK);
    EXPECT_EQ(analyzer_->SetConstantInputValue(2, com::Variant(LONG{77}).Detach()), S_OK);
    analyzer_->CheckFunctionCall();
    // The text names dictionary 1 and not 99, which shows that the first constant was the one
    // checked.
    EXPECT_EQ(ReadTexts(*analyzer_, true),
              std::vector<std::string>{"Message3 - Событие 77 в словаре 1 не существует."});
}

TEST_F(AnalyzerObjectTest, SettingsThatChangeNothing) {
    SetFolder(ControllerDbFolder());
    EXPECT_EQ(analyzer_->SetProjectPath(com::Bstr::FromUtf8("/нет/такого/").Get()), S_OK);
    EXPECT_EQ(analyzer_->SetProjectPath(nullptr), S_OK);
    // Reset comes before the two settings and Check is told not to repeat it, since a Reset in
    // between could wipe them and the test would prove nothing.
    analyzer_->Reset();
    EXPECT_EQ(analyzer_->SetConstantInputFlag(1, 1), S_OK);
    EXPECT_EQ(analyzer_->SetOutputDataType(1, 4), S_OK);
    EXPECT_EQ(Check(*analyzer_, Controller, "Message2", MissingEvent, false), MissingEventTexts);
}

// The files of the folder go after the first check: what was read stays in use until the folder changes, and a
// folder named in other letters is no change.
TEST_F(AnalyzerObjectTest, ControllerSourcesAreReadOnceAndRebuiltForAnotherFolder) {
    const std::string folder = CopyOfFolder("first");
    SetFolder(folder);
    // With the flag set the checks use the database as well as the dictionaries, so the test
    // covers both controller sources.
    analyzer_->SetCheckUsedSysVarsFlag(1);
    EXPECT_EQ(Check(*analyzer_, Controller, "Message2", MissingEvent), MissingEventTexts);
    std::filesystem::remove_all(folder);
    for (int call = 0; call < 10; ++call) {
        EXPECT_EQ(Check(*analyzer_, Controller, "Message2", MissingEvent), MissingEventTexts);
        // Variable ва4 is reported as missing, not the database as unavailable, so the database
        // too is answering from memory after its folder was deleted.
        EXPECT_EQ(Check(*analyzer_, Controller, "Квит", {Int(1), Int(4)}),
                  Texts{{"квит - Задана несуществующая переменная ва4."}});
    }
    // The spelling differs from the first folder only in letter case. That folder is already
    // deleted, so a rebuild at this point would fail and the next check would report unavailable
    // sources instead of the missing event.
    SetFolder(sources_.Home().File("FIRST"));
    EXPECT_EQ(Check(*analyzer_, Controller, "Message2", MissingEvent), MissingEventTexts);

    testing_peers::ControllerFolder second(sources_.Home().File("second"));
    second.WriteAll({{common::DbVarAnalogInput, 4}});
    second.WriteDictionary("sys.dic", 1, {{77, "Второй %d"}});
    SetFolder(second.Path());
    // Event 77 and variable ва4 were both missing from the first folder. No text at all therefore
    // means that the dictionaries and the database were both rebuilt from the second one.
    EXPECT_EQ(Check(*analyzer_, Controller, "Message2", {Int(1), Int(77), Int(1), Int(4), Var(2)}), Texts{});
}

TEST_F(AnalyzerObjectTest, FailedSourceStaysUnavailableForTheObjectsLife) {
    testing_peers::ControllerFolder folder(sources_.Home().File("empty"));
    SetFolder(folder.Path());
    analyzer_->SetCheckUsedSysVarsFlag(1);
    // The call names no variable, yet the database text is expected as well: with the flag set, an
    // unavailable database is reported even when kind and number are 0.
    EXPECT_EQ(Check(*analyzer_, Controller, "Message2", MissingEvent), NoSources) << "the dictionary one first";
    EXPECT_EQ(Check(*analyzer_, Controller, "Квит", {Int(1), Int(1)}),
              Texts{{"квит - Недоступна информация о системных переменных."}});
    // The folder now holds everything the sources need, so the unchanged answer comes from the
    // remembered failure and not from the disk.
    std::filesystem::copy(ControllerDbFolder(), folder.Path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(Check(*analyzer_, Controller, "Message2", MissingEvent), NoSources);
    // Another folder asks for a rebuild, but Obtain looks at the failed mark first and returns
    // null without opening anything.
    SetFolder(ControllerDbFolder());
    EXPECT_EQ(Check(*analyzer_, Controller, "Message2", MissingEvent), NoSources);
}

TEST_F(AnalyzerObjectTest, FolderThatDoesNotExistHasNoDictionaries) {
    SetFolder(sources_.Home().File("нет"));
    // The flag is not set in this test, so only the dictionary text appears and the missing
    // database goes unmentioned.
    EXPECT_EQ(Check(*analyzer_, Controller, "Message2", MissingEvent), NoDictionaries);
    EXPECT_EQ(Check(*analyzer_, Controller, "Message3", {Int(1), Int(77), Str("x")}),
              Texts{{"Message3 - Недоступна информация о словарях и событиях."}});
    EXPECT_EQ(Check(*analyzer_, Controller, "Квит", {Int(1), Int(1)}), Texts{}) << "Квит needs no dictionary";
}

// Without the flag no database is opened: a folder with dictionaries and no record files checks the events.
TEST_F(AnalyzerObjectTest, WithoutTheFlagNoDatabaseIsOpened) {
    testing_peers::ControllerFolder folder(sources_.Home().File("dictionaries"));
    folder.WriteDictionary("sys1.dic", 1, {{5, "%d"}});
    SetFolder(folder.Path());
    // The format arguments of Message3 start at input 4, after dictionary, event and a string. The
    // %d of event 5 thus meets the string variable there, which proves that the dictionary was
    // read.
    EXPECT_EQ(Check(*analyzer_, Controller, "Message3", {Int(1), Int(5), Str("x"), Var(4)}),
              Texts{{"Message3 - Аргумент 4 должен иметь целочисленный тип вместо строкового."}});
    EXPECT_EQ(Check(*analyzer_, Controller, "Квит", {Int(1), Int(1)}), Texts{});
    EXPECT_EQ(Check(*analyzer_, Server, "Квит", {Int(1), Int(1)}), Texts{}) << "nor the server's";
}

TEST_F(AnalyzerObjectTest, ServerThatIsNotRunningIsNotAskedAgain) {
    analyzer_->SetCheckUsedSysVarsFlag(1);
    // The server is started only after this check, so both server sources fail on their first use.
    EXPECT_EQ(Check(*analyzer_, Server, "Message2", MissingEvent), NoSources);
    sources_.StartServer();
    EXPECT_EQ(Check(*analyzer_, Server, "Message2", MissingEvent), NoSources);
    // Zero exchanges with the running server show that the second check did not even try to reach
    // it.
    EXPECT_EQ(sources_.Server().Exchanges().size(), 0u);
}

TEST_F(AnalyzerObjectTest, ServerSourcesAreOpenedOnceUnderTheAnalysersNames) {
    sources_.StartServer();
    analyzer_->SetCheckUsedSysVarsFlag(1);
    EXPECT_EQ(Check(*analyzer_, Server, "Message2", MissingEvent), MissingEventTexts);
    // The count is taken after the first check because opening the sources talks to the server;
    // the second check must add nothing to it.
    const std::size_t exchanges = sources_.Server().Exchanges().size();
    EXPECT_EQ(Check(*analyzer_, Server, "Message2", MissingEvent), MissingEventTexts);
    EXPECT_EQ(sources_.Server().Exchanges().size(), exchanges) << "the lookups are answered from what was read";
    EXPECT_EQ(sources_.Server().Requests(11), 1);
}

// A server that stops answering: an event that can no longer be read goes unchecked; a variable that can no
// longer be looked up is reported as unavailable, not as missing.
TEST_F(AnalyzerObjectTest, ServerThatStopsAnsweringMidTranslation) {
    sources_.StartServer();
    analyzer_->SetCheckUsedSysVarsFlag(1);
    // This check makes the analyser read event 5 and variable ва1 while the server still answers.
    EXPECT_EQ(Check(*analyzer_, Server, "Message2", {Int(1), Int(5), Int(1), Int(1), Var(2)}), Texts{});
    sources_.Server().Stop();
    // Dictionary 40000 has no event 7, so a server that answered would lead to a missing-event
    // error. Since the event cannot be read, nothing is claimed about it.
    EXPECT_EQ(Check(*analyzer_, Server, "Message2", {Int(40000), Int(7), Int(0), Int(0)}), Texts{});
    EXPECT_EQ(Check(*analyzer_, Server, "Квит", {Int(1), Int(1)}), Texts{}) << "ва1 was read before";
    EXPECT_EQ(Check(*analyzer_, Server, "Квит", {Int(1), Int(2)}),
              Texts{{"квит - Недоступна информация о системных переменных."}});
}

TEST(AnalyzerRegistrationTest, ModuleEntersTheClassInTheCallAnalysersCategory) {
    const testing_peers::TemporaryHome home;
    // Each velmorreg run gets the temporary home through its environment, so the registration
    // stays out of the user's own. VELMOR_BIN must name the folder that holds velmorreg and the
    // module.
    const std::string environment =
        "VELMOR_HOME='" + home.Path().string() + "' '" + std::getenv("VELMOR_BIN") + "/velmorreg' ";
    const std::string module = std::string(std::getenv("VELMOR_BIN")) + "/VLCallScope.so";
    ASSERT_EQ(testing_peers::RunCommand(environment + "'" + module + "' 2>&1").first, 0);

    const std::string clsid = com::GuidToString(CLSID_Msg2Msg3KvitAnalyzer);
    EXPECT_EQ(clsid, "{E11AFDEE-1D23-428F-81EE-57C6E1E94AD9}");
    // The result tests false when the key does not exist, which the checks after unregistration
    // rely on.
    const auto key = [](const std::string& path) {
        return win::RegistryKey::Open(win::RegistryHive::LocalMachine, "SOFTWARE\\Classes\\" + path);
    };
    ASSERT_TRUE(key("CLSID\\" + clsid));
    EXPECT_EQ(key("CLSID\\" + clsid)->QueryString(""), "Msg2Msg3KvitAnalyzer Class");
    EXPECT_EQ(key("CLSID\\" + clsid + "\\ProgID")->QueryString(""), "Tamo.Msg2Msg3KvitAnalyzer.1");
    EXPECT_EQ(key("CLSID\\" + clsid + "\\VersionIndependentProgID")->QueryString(""), "Tamo.Msg2Msg3KvitAnalyzer");
    EXPECT_EQ(key("CLSID\\" + clsid + "\\InprocServer32")->QueryString("ThreadingModel"), std::nullopt);
    EXPECT_EQ(key("CLSID\\" + clsid + "\\TypeLib")->QueryString(""), "{231C6E12-8E31-4E8E-9040-1D37E6487857}");
    EXPECT_EQ(key("Tamo.Msg2Msg3KvitAnalyzer\\CurVer")->QueryString(""), "Tamo.Msg2Msg3KvitAnalyzer.1");
    EXPECT_EQ(key("Component Categories\\{BBA8849D-EA3F-4DC8-8D80-A4C6885FE60D}")->QueryString("409"),
              "Velmor Function Call Analyzers");

    std::vector<CLSID> classes;
    ASSERT_EQ(com::EnumClassesOfCategories(CATID_VelmorFunctionCallAnalyzers, classes), S_OK);
    // An assertion and not an expectation, because classes[0] is used below to create the object.
    ASSERT_EQ(classes, std::vector<CLSID>{CLSID_Msg2Msg3KvitAnalyzer});
    CoInitialize(nullptr);
    {
        com::ComPtr<IVelmorFunctionCallAnalyzer> analyzer;
        ASSERT_EQ(
            CoCreateInstance(classes[0], nullptr, CLSCTX_SERVER, IID_IVelmorFunctionCallAnalyzer, analyzer.VoidOut()),
            S_OK);
        com::ComPtr<IVelmorIdeSettings> settings;
        EXPECT_EQ(analyzer->QueryInterface(IID_IVelmorIdeSettings, settings.VoidOut()), S_OK);
        // Platform 2 is neither the server nor the controller, so the answer needs no source and
        // the test can run without a server or a folder.
        EXPECT_EQ(Check(*analyzer, 2, "Квит", {Int(1), Int(1)}),
                  Texts{{"квит - Вызов функции не поддерживается выбранной целевой платформой."}});
    }
    CoUninitialize();

    ASSERT_EQ(testing_peers::RunCommand(environment + "-u '" + module + "' 2>&1").first, 0);
    EXPECT_FALSE(key("CLSID\\" + clsid));
    EXPECT_FALSE(key("Tamo.Msg2Msg3KvitAnalyzer"));
    // Unregistering must remove the class's own key and leave the shared CLSID parent in place.
    EXPECT_TRUE(key("CLSID"));
    // Emptied first, so that the class found earlier cannot be mistaken for a result of the second
    // enumeration.
    classes.clear();
    com::EnumClassesOfCategories(CATID_VelmorFunctionCallAnalyzers, classes);
    EXPECT_TRUE(classes.empty());
}

} // namespace
} // namespace callscope::testing
