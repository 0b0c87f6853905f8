// The translate commands against a scripted translator registered in the test's own home, and the sink's lines.

#include "studio/project/ProjectTranslation.h"

#include "ProjectFixture.h"
#include "RecordingOutput.h"
#include "interfaces/IVelmorTranslator.h"
#include "interfaces/IVelmorTranslatorError.h"
#include "studio/project/CTranslatorError.h"

#include <dlfcn.h>
#include <fstream>
#include <iterator>

namespace studio {

namespace {

using Lines = std::vector<std::string>;

// Opens a project without files for each test and gives it a recording output. The translator is
// not registered here, so a test that wants one must call RegisterFakeTranslator, and a test that
// leaves it out sees the case of a missing translator.
class ProjectTranslationTest : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        WriteFile("p.fbp", "[PROJECT]\r\nversion=7\r\ntarget_rts=4\r\ntarget_os=257\r\ntarget_ver=13\r\nfiles=0\r\n");
        ASSERT_TRUE(manager_->OpenProject(Path("p.fbp")));
    }

    // Loads the fake's library and calls its own registration function, as an installer would. The
    // handle is needed just for that call and is closed right after it.
    void RegisterFakeTranslator() {
        void* module = dlopen(FAKE_TRANSLATOR_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(module, nullptr) << dlerror();
        const auto registerServer = reinterpret_cast<HRESULT (*)()>(dlsym(module, "DllRegisterServer"));
        ASSERT_NE(registerServer, nullptr);
        ASSERT_EQ(registerServer(), S_OK);
        dlclose(module);
    }

    // Writes the tab-separated orders that the fake follows, such as an error to report or a call
    // that must fail. Each call replaces the previous script.
    void Script(const std::string& text) const { std::ofstream(home_ / "fake-translator.txt") << text; }

    // Gives the calls that the fake has logged, one per line. Without a log file the result is
    // empty, which is how a test shows that the translator was never reached.
    Lines Calls() const {
        std::ifstream file(home_ / "fake-translator.log");
        Lines calls;
        for (std::string line; std::getline(file, line);)
            calls.push_back(line);
        return calls;
    }

    // Counts the save requests and answers them with the given value. That value is captured by
    // copy because the function is called after this method has returned.
    ProjectTranslation Translation(bool saves = true) {
        TranslationServices services;
        services.saveAll = [this, saves] {
            ++saveCount_;
            return saves;
        };
        return ProjectTranslation(*manager_, output_, services);
    }

    testing_peers::TemporaryHome home_;
    RecordingOutput output_;
    int saveCount_ = 0;
};

TEST_F(ProjectTranslationTest, AnErrorBecomesALocatedLineWithTheShortNameAndThePlace) {
    RegisterFakeTranslator();
    // The error carries a full path and the warning a bare name. The text of the line keeps the
    // path as it came, while the file field is cut down to PROG.dfb, even though the separators
    // are backslashes.
    Script("error\tC:\\p\\PROG.dfb\t302\t7\t12\tтекст\nwarning\tPROG.dfb\t302\t7\t1000\tосторожно\n"
           "message\tТрансляция прошла неудачно.\n");
    EXPECT_TRUE(Translation().TranslateFile("PROG", 1));
    ASSERT_EQ(output_.lines.size(), 3u);
    EXPECT_EQ(output_.lines[0].text, "C:\\p\\PROG.dfb(302, 7) : Ошибка 12: текст");
    EXPECT_EQ(output_.lines[0].file, "PROG.dfb");
    EXPECT_EQ(output_.lines[0].first, 302);
    EXPECT_EQ(output_.lines[0].second, 7);
    EXPECT_EQ(output_.lines[0].flags, ProjectOutput::Translation);
    EXPECT_EQ(output_.lines[1].text, "PROG.dfb(302, 7) : Предупреждение 1000: осторожно");
    EXPECT_EQ(output_.lines[1].file, "PROG.dfb");
    // A plain message has no place in a document, so its file field stays empty.
    EXPECT_EQ(output_.lines[2].text, "Трансляция прошла неудачно.");
    EXPECT_EQ(output_.lines[2].file, "");
    // The tab is cleared before the save and appends from the save until the translator is gone.
    EXPECT_EQ(output_.events.front(), "clear 1");
    EXPECT_EQ(output_.events[1], "append 1");
    EXPECT_EQ(output_.events.back(), "reset 1");
    // The project path and the option are set before the translation starts, and Reset comes last.
    // The 1 is the second argument of TranslateFile passed on.
    EXPECT_EQ(Calls(), (Lines{"put_ProjectFilePathName(" + Path("p.fbp") + ")", "put_CheckUsedTamoVariables(1)",
                              "TranslateProgram(PROG)", "Reset()"}));
}

TEST_F(ProjectTranslationTest, WithoutARegisteredTranslatorBothCommandsSaySo) {
    EXPECT_FALSE(Translation().TranslateFile("PROG", 0));
    EXPECT_EQ(output_.Texts(), Lines{"Не установлен транслятор VELMORа."});
    output_.lines.clear();
    EXPECT_FALSE(Translation().TranslateProject(0));
    EXPECT_EQ(output_.Texts(), Lines{"Не установлен транслятор VELMORа."});
    // The message is written while the tab still appends, so nothing clears it.
    EXPECT_EQ(output_.events.back(), "reset 1");
}

// Which calls are made when one of them fails, and what is written then.
TEST_F(ProjectTranslationTest, AFailingCallLeavesTheLaterOnesOut) {
    struct Case {
        std::string failing;
        bool project;
        Lines calls;
        Lines texts;
    };
    const std::string put = "put_ProjectFilePathName(" + Path("p.fbp") + ")";
    // The two commands differ after a failure. Translating one file stops at the failing call, so
    // a failed TranslateProgram is not followed by Reset. Translating the project skips to Reset,
    // even when setting the path has failed. A failed translation or path writes no line of its
    // own.
    const std::vector<Case> cases = {
        {"TranslateProgram", false, {put, "put_CheckUsedTamoVariables(0)", "TranslateProgram(PROG)"}, {}},
        {"put_CheckUsedTamoVariables",
         false,
         {put, "put_CheckUsedTamoVariables(0)"},
         {"Не установлен транслятор VELMORа."}},
        {"Reset",
         false,
         {put, "put_CheckUsedTamoVariables(0)", "TranslateProgram(PROG)", "Reset()"},
         {"Не установлен транслятор VELMORа."}},
        {"TranslateProject", true, {put, "put_CheckUsedTamoVariables(0)", "TranslateProject()", "Reset()"}, {}},
        {"put_ProjectFilePathName", true, {put, "Reset()"}, {}},
    };
    RegisterFakeTranslator();
    for (const Case& c : cases) {
        // Each case must see only its own calls, so the log of the previous one is removed. The
        // registration is done once and holds for all cases.
        std::filesystem::remove(home_ / "fake-translator.log");
        output_.lines.clear();
        Script("fail\t" + c.failing + "\n");
        ProjectTranslation translation = Translation();
        EXPECT_FALSE(c.project ? translation.TranslateProject(0) : translation.TranslateFile("PROG", 0)) << c.failing;
        EXPECT_EQ(Calls(), c.calls) << c.failing;
        EXPECT_EQ(output_.Texts(), c.texts) << c.failing;
    }
}

TEST_F(ProjectTranslationTest, NothingIsTranslatedWithoutANameOrWhenTheSaveFails) {
    RegisterFakeTranslator();
    EXPECT_FALSE(Translation().TranslateFile("", 0));
    EXPECT_EQ(output_.Texts(), Lines{"Не задано имя файла для трансляции."});
    // The empty name is refused before anything is saved.
    EXPECT_EQ(saveCount_, 0);
    output_.lines.clear();
    EXPECT_FALSE(Translation(false).TranslateFile("PROG", 0));
    EXPECT_FALSE(Translation(false).TranslateProject(0));
    // Each command asked for the save once and stopped when it was refused, without a message and
    // without calling the translator.
    EXPECT_EQ(saveCount_, 2);
    EXPECT_TRUE(output_.lines.empty());
    EXPECT_TRUE(Calls().empty());
}

TEST_F(ProjectTranslationTest, CheckingDictionariesReportsWhenNoneIsOpen) {
    EXPECT_TRUE(Translation().CheckDictionaries());
    // The events list holds the written lines together with the clear, append and reset steps, so
    // it also proves that the lines come between append and reset.
    EXPECT_EQ(output_.events,
              (Lines{"clear 1", "append 1", "Проверка словарей...", "Нет открытых словарей для проверки.", "reset 1"}));

    // Starts the second half with an empty record, since lines and events add up over calls.
    output_ = {};
    int checked = 0;
    TranslationServices services;
    services.openDictionaryChecks = [&checked] {
        // The first check fails and the second succeeds. Both must run, so the count ends at 2,
        // and the single failure is enough to make the whole result false.
        return std::vector<std::function<bool()>>{[&checked] { return ++checked, false; },
                                                  [&checked] { return ++checked, true; }};
    };
    EXPECT_FALSE(ProjectTranslation(*manager_, output_, services).CheckDictionaries());
    EXPECT_EQ(checked, 2);
    EXPECT_EQ(output_.Texts(), Lines{"Проверка словарей..."});
}

TEST(TranslatorErrorSinkTest, AnswersOnlyItsOwnInterfacesAndIsNeverDeleted) {
    RecordingOutput output;
    CTranslatorError sink(output);
    void* object = nullptr;
    EXPECT_EQ(sink.QueryInterface(IID_IUnknown, &object), S_OK);
    EXPECT_EQ(object, static_cast<IVelmorTranslatorError*>(&sink));
    EXPECT_EQ(sink.QueryInterface(IID_IVelmorTranslatorError, &object), S_OK);
    // The pointer still holds the sink from the call before, so the null below shows that a
    // refused query clears it.
    EXPECT_EQ(sink.QueryInterface(IID_IVelmorTranslator, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    // The counts are constants: AddRef gives 1 and Release gives 2 however often it is called. The
    // sink lives on the stack here, so a Release that deleted it would be an error.
    EXPECT_EQ(sink.AddRef(), 1u);
    EXPECT_EQ(sink.Release(), 2u);
    EXPECT_EQ(sink.Release(), 2u);
    // A null text counts as empty.
    sink.TranslatorWarning(nullptr, 1, 2, 3, nullptr);
    EXPECT_EQ(output.Texts(), Lines{"(1, 2) : Предупреждение 3: "});
}

} // namespace

} // namespace studio
