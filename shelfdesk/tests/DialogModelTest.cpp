/*
 * Checks the models behind the library, function, argument and result dialogs without any window.
 * A test fills a model as a user would and calls Check, which gives either nothing or an error
 * with a message and the control it belongs to. Questions asked during a check go to a scripted
 * message service, which takes its replies from answers and records what was shown.
 */
#include "platform/com/VarType.h"
#include "platform/ui/MessageService.h"
#include "shelfdesk/core/ArgumentDlgModel.h"
#include "shelfdesk/core/FunctionDlgModel.h"
#include "shelfdesk/core/LibraryDlgModel.h"
#include "testing/TemporaryFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace shelfdesk {
namespace {

class DialogModelTest : public ::testing::Test {
protected:
    // The service is installed by pointer, so TearDown has to take it out before the fixture and
    // its messages are destroyed.
    void SetUp() override { ui::SetMessageService(&messages); }
    void TearDown() override { ui::SetMessageService(nullptr); }

    // A new library that passes Check; a test then spoils the one thing it is about.
    LibraryDlgModel Valid() const {
        LibraryDlgModel model;
        model.isNew = true;
        model.editable = true;
        model.name = "Lib";
        model.file = folder.File("lib.kli");
        return model;
    }

    testing_peers::TemporaryFolder folder;
    ui::ScriptedMessageService messages;
};

TEST_F(DialogModelTest, LibraryChecksInTheirOrder) {
    struct Case {
        const char* what;
        void (*change)(LibraryDlgModel&);
        const char* message;
        int control;
    };
    const Case cases[] = {
        {"no name", [](LibraryDlgModel& m) { m.name.clear(); }, "Не задано название библиотеки", 1000},
        {"no file", [](LibraryDlgModel& m) { m.file.clear(); }, "Не задано название файла библиотеки", 1002},
        {"no password", [](LibraryDlgModel& m) { m.protect = true; }, "Не задан пароль", 1014},
        {"confirmation differs in case",
         [](LibraryDlgModel& m) {
             // The two differ only in the case of the first letter, so the comparison must be
             // exact.
             m.protect = true;
             m.password = "Secret";
             m.confirmation = "secret";
         },
         "Пароль и подтверждение пароля не совпадают", 1014},
        {"new password beside a stored one, unconfirmed",
         [](LibraryDlgModel& m) {
             // A stored password allows both fields to be empty, but once a new one is typed it
             // needs its confirmation.
             m.protect = m.hasStoredPassword = true;
             m.password = "new";
         },
         "Пароль и подтверждение пароля не совпадают", 1014},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // A fresh model for each case keeps the changes from adding up.
        LibraryDlgModel model = Valid();
        each.change(model);
        const std::optional<DialogError> error = model.Check("Новая библиотека");
        ASSERT_TRUE(error);
        EXPECT_EQ(error->message, each.message);
        EXPECT_EQ(error->controlId, each.control);
    }
    EXPECT_FALSE(Valid().Check("Новая библиотека"));
}

// The password a library keeps is never shown: empty fields on a protected library keep it.
TEST_F(DialogModelTest, EmptyPasswordFieldsKeepAStoredPassword) {
    LibraryDlgModel model = Valid();
    model.protect = model.hasStoredPassword = true;
    EXPECT_FALSE(model.Check("Свойства библиотеки"));
    EXPECT_FALSE(model.HasNewPassword());
    // Typed twice alike, the password counts as new and would replace the stored one.
    model.password = model.confirmation = "new";
    EXPECT_FALSE(model.Check("Свойства библиотеки"));
    EXPECT_TRUE(model.HasNewPassword());
}

TEST_F(DialogModelTest, AMissingFolderIsCreatedAfterYesAndRefusedAfterNo) {
    LibraryDlgModel model = Valid();
    model.file = folder.File("one/two/lib.kli");
    // The answer has to be in place before Check, which asks its question while it runs.
    messages.answers = {ui::MessageAnswer::No};
    const std::optional<DialogError> refused = model.Check("Новая библиотека");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->message, "Задан не существующий путь к файлу.");
    EXPECT_EQ(refused->controlId, 1002);
    ASSERT_EQ(messages.shown.size(), 1u);
    // The question names the folder alone, without the file name.
    EXPECT_EQ(messages.shown[0].text, "Папка \"" + folder.File("one/two") + "\" не существует. Создать?");
    EXPECT_FALSE(std::filesystem::exists(folder / "one"));

    // The same model passes once the answer is Yes, and both levels, "one" and "two", are created.
    messages.answers = {ui::MessageAnswer::Yes};
    EXPECT_FALSE(model.Check("Новая библиотека"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "one/two"));
}

TEST_F(DialogModelTest, FunctionChecksAndNumber) {
    FunctionDlgModel model;
    model.systemLibrary = true;
    model.numberText = "";
    // An empty number is an error in a system library, reported before the names are looked at.
    EXPECT_EQ(model.Check()->controlId, 1046);
    // This is 2 to the power of 32, one more than a 32-bit number can hold, so it must read as
    // none rather than wrap to 0.
    model.numberText = "4294967296";
    EXPECT_FALSE(model.ReadNumber());
    model.numberText = "12";
    EXPECT_EQ(model.ReadNumber(), 12u);
    EXPECT_EQ(model.Check()->message, "Не задано имя функции");
    // The second name alone is enough: the check moves on to the exported function's name.
    model.data.name2 = "F";
    EXPECT_EQ(model.Check()->message, "Не задано название экспортируемой функции");
    EXPECT_EQ(model.Check()->controlId, 1028);
    model.data.executeName = "f";
    EXPECT_FALSE(model.Check());
}

TEST_F(DialogModelTest, FunctionListOperationsKeepTheCurrentRowInside) {
    FunctionDlgModel model;
    // An added row becomes the current one, so after three additions the index is 2.
    for (const char* name : {"a", "b", "c"}) {
        model.AddArg(FuncArgData{name, VT_I2, 0, ""});
    }
    EXPECT_EQ(model.currentArg, 2u);
    // On the last row moving down changes nothing.
    model.MoveArgDown();
    EXPECT_EQ(model.currentArg, 2u);
    // The row "c" goes from index 2 to 1, giving a, c, b, and the current index follows it.
    model.MoveArgUp();
    EXPECT_EQ(model.data.args[1].name, "c");
    EXPECT_EQ(model.currentArg, 1u);
    // Takes out "c" at index 1; the index steps back to 0, still inside the two rows left.
    model.DeleteArg();
    EXPECT_EQ(model.data.args.size(), 2u);
    EXPECT_EQ(model.currentArg, 0u);
    model.MoveArgUp();
    EXPECT_EQ(model.data.args[0].name, "a");
    model.DeleteArg();
    model.DeleteArg();
    EXPECT_TRUE(model.data.args.empty());
    EXPECT_EQ(model.currentArg, 0u);
    // An index beyond an empty list must come back to 0.
    model.currentRet = 5;
    model.ClampCurrent();
    EXPECT_EQ(model.currentRet, 0u);
}

TEST_F(DialogModelTest, ArgumentAndResultChecks) {
    struct Case {
        FuncArgData data;
        int control;
    };
    // Control 0 marks data that must pass. A default that is switched on but empty is refused at
    // 1038, one on a type that cannot carry it at 1041.
    const Case cases[] = {
        {{"", VT_I2, 0, ""}, 1000},
        {{"x", VT_I2, 1, ""}, 1038},
        // A library keeps no default for these types: refused at the dialog rather than lost later.
        {{"x", VT_I4, 1, "5"}, 1041},
        {{"x", VT_R8, 1, "5"}, 1041},
        {{"x", VT_I1, 1, "5"}, 1041},
        {{"x", VT_I2, 0, ""}, 0},
        {{"x", VT_I4, 0, ""}, 0},
        {{"x", VT_BOOL, 1, "1"}, 0},
    };
    for (const Case& each : cases) {
        ArgumentDlgModel model;
        model.data = each.data;
        const std::optional<DialogError> error = model.Check();
        EXPECT_EQ(error ? error->controlId : 0, each.control) << each.data.name << " " << each.data.type;
    }
    ResultDlgModel result;
    EXPECT_EQ(result.Check()->message, "Не задано название возвращаемого значения");
    // FuncArgData alone starts with type 0; it is the dialog model that sets this first choice.
    EXPECT_EQ(ArgumentDlgModel{}.data.type, VT_R4);
}

} // namespace
} // namespace shelfdesk
