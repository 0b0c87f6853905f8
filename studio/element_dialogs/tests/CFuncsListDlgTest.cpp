/*
 * Checks the function picker against a fake catalogue with one filled library. The chosen library
 * decides the rows of the function list, and the chosen function decides which number fields can
 * be edited. Accept asks the host to fill a call template, which GetSelectedFunction hands out
 * afterwards. The host also supplies the platform version and the stored setting for typed
 * variants, and it records the calls that the tests look at.
 */
#include "studio/element_dialogs/CFuncsListDlg.h"

#include "DialogRun.h"
#include "platform/ui/widgets/CListCtrlEx.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace studio {
namespace {

using testing::RecordedMessages;
using testing::RunDialog;
using testing::TypeText;

// Makes a catalogue entry with two names, of which the first may be empty. The two flags decide
// whether the dialog lets the user enter a function number or an input count.
CatalogueFunction Member(std::string name1, std::string name2, int numbering = 0, int indefinite = 0) {
    CatalogueFunction function;
    function.Name1 = std::move(name1);
    function.Name2 = std::move(name2);
    function.Description = "d";
    function.IsNumbering = numbering;
    function.IsArgsCountIndefinite = indefinite;
    return function;
}

class FakeHost : public FunctionListHost {
public:
    FakeHost() {
        CatalogueItem all;
        all.ShortName = "...";
        all.Description = "Список всех функций";
        CatalogueItem library;
        library.ShortName = "Math";
        library.Description = "Математика";
        // Has both names, so it gives two rows, Add and Слож. Timer and Mux have an empty first
        // name and give one row each.
        CatalogueGroup add{"Слож", "Add", "Сложение", {}};
        add.Members.emplace("Add_i16", Member("Add_i16", "Слож_ц16"));
        add.Members.emplace("Add_r32", Member("Add_r32", "Слож_в32"));
        library.Groups.emplace(CatalogueKey{"Add", 2, 1}, add);
        CatalogueGroup timer{"", "Timer", "Таймер", {}};
        timer.Members.emplace("Timer", Member("", "Timer", 1));
        library.Groups.emplace(CatalogueKey{"Timer", 1, 1}, timer);
        CatalogueGroup mux{"", "Mux", "Мультиплексор", {}};
        mux.Members.emplace("Mux", Member("", "Mux", 0, 1));
        library.Groups.emplace(CatalogueKey{"Mux", 3, 1}, mux);
        CatalogueItem functions;
        functions.ShortName = "Функции проекта";
        CatalogueItem algoblocks;
        algoblocks.ShortName = "Алгоблоки проекта";
        items = {all, library, functions, algoblocks};
    }

    const std::vector<CatalogueItem>& GetItems() const override { return items; }
    void RefreshProjectItems() override { ++refreshes; }
    void SetShowTypedFunctions(int show) override { shownTyped = show; }
    bool FillCallTemplate(const std::string& itemName, const std::string& functionName, const std::string&,
                          const std::string&, int argCount, int, FunctionCallTemplate& callTemplate) override {
        // Records the item, the function and the argument count as one text, such as Math/Mux/3,
        // where 3 comes from the catalogue key. The names are written even when the call is set to
        // fail, so the dialog has to go by the returned flag.
        filled.push_back(itemName + "/" + functionName + "/" + std::to_string(argCount));
        callTemplate.LibraryName = itemName;
        callTemplate.FunctionName = functionName;
        return fillSucceeds;
    }
    int ReadShowTypedSetting() const override { return setting; }
    void WriteShowTypedSetting(int show) override { setting = show; }
    std::optional<float> GetPlatformVersion() const override { return version; }
    int GetTargetVersionId() const override { return 99; }

    std::vector<CatalogueItem> items;
    int refreshes = 0;
    int shownTyped = 0;
    bool fillSucceeds = true;
    std::vector<std::string> filled;
    int setting = 0;
    std::optional<float> version = 8.0f;
};

std::vector<std::string> Names(const ui::CListCtrlEx& list) {
    std::vector<std::string> names;
    for (int row = 0; row < list.topLevelItemCount(); ++row)
        names.push_back(list.topLevelItem(row)->text(0).toStdString());
    return names;
}

TEST(CFuncsListDlgTest, RowsOfALibraryWithAndWithoutTypedVariants) {
    FakeHost host;
    CFuncsListDlg dialog(host);
    RunDialog(dialog, [&] {
        EXPECT_EQ(dialog.GetLibraryList()->count(), 4);
        dialog.GetLibraryList()->setCurrentRow(1);
        EXPECT_EQ(Names(*dialog.GetFunctionList()), (std::vector<std::string>{"Add", "Mux", "Timer", "Слож"}));
        dialog.GetTypedBox()->click();
        EXPECT_EQ(host.shownTyped, 1);
        // Four typed names join the four group names. Timer still appears once, as its one member
        // has the same name as the group.
        EXPECT_EQ(
            Names(*dialog.GetFunctionList()),
            (std::vector<std::string>{"Add", "Add_i16", "Add_r32", "Mux", "Timer", "Слож", "Слож_в32", "Слож_ц16"}));
        dialog.GetLibraryList()->setCurrentRow(2);
        // Choosing row 2 again changes nothing, so the project items are refreshed once and not
        // twice.
        dialog.GetLibraryList()->setCurrentRow(2);
        EXPECT_EQ(host.refreshes, 1);
        EXPECT_TRUE(Names(*dialog.GetFunctionList()).empty());
    });
}

TEST(CFuncsListDlgTest, AlgoblockNumberAndCatalogueFailure) {
    struct Case {
        std::string number;
        bool fillSucceeds;
        int result;
        std::vector<std::string> messages;
    };
    // The number may be left empty; otherwise it must lie from 1 to 32767, and 0 and 32768 lie
    // just outside.
    const Case cases[] = {
        {"", true, QDialog::Accepted, {}},
        {"12", true, QDialog::Accepted, {}},
        {"0", true, QDialog::Rejected, {"Значение номера функции должно быть в пределах от 1 до 32767"}},
        {"32768", true, QDialog::Rejected, {"Значение номера функции должно быть в пределах от 1 до 32767"}},
        // A catalogue that cannot describe the function gives no half-filled result.
        {"12", false, QDialog::Rejected, {"Не удалось получить описание функции \"Timer\"."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        RecordedMessages messages;
        FakeHost host;
        host.fillSucceeds = c.fillSucceeds;
        CFuncsListDlg dialog(host);
        // Lower case still finds Timer in Math. That function takes a number but has a fixed input
        // count, so just the number field is enabled.
        dialog.SetInitialFunction("timer", "math");
        const int result = RunDialog(dialog, [&] {
            EXPECT_EQ(dialog.GetFunctionList()->currentItem()->text(0).toStdString(), "Timer");
            EXPECT_TRUE(dialog.GetNumberEdit()->isEnabled());
            EXPECT_FALSE(dialog.GetInputCountEdit()->isEnabled());
            dialog.GetNumberEdit()->setText(QString::fromStdString(c.number));
            dialog.accept();
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(messages.Texts(), c.messages);
        if (result != QDialog::Accepted)
            continue;
        FunctionCallTemplate chosen;
        EXPECT_TRUE(dialog.GetSelectedFunction(chosen));
        EXPECT_EQ(chosen.FunctionName, "Timer");
        EXPECT_EQ(chosen.IsNumbering, 1);
        // HasNumber tells an empty field apart from an entered number, and NumberText keeps the
        // text as typed.
        EXPECT_EQ(chosen.HasNumber, c.number.empty() ? 0 : 1);
        EXPECT_EQ(chosen.NumberText, c.number);
    }
}

TEST(CFuncsListDlgTest, EditedElementStartsOnItsFunctionAndInputs) {
    FakeHost host;
    CFuncsListDlg dialog(host);
    dialog.SetInitialFunction("Mux", "Math");
    dialog.SetInitialInputCount(4);
    RunDialog(dialog, [&] {
        EXPECT_EQ(dialog.GetInputCountEdit()->text().toStdString(), "4");
        dialog.accept();
    });
    FunctionCallTemplate chosen;
    dialog.GetSelectedFunction(chosen);
    EXPECT_EQ(chosen.IsArgsCountIndefinite, 1);
    // The 4 inputs go into ExtraInputCount, while the host is still asked with the catalogue's
    // count of 3.
    EXPECT_EQ(chosen.ExtraInputCount, 4);
    EXPECT_EQ(host.filled, std::vector<std::string>{"Math/Mux/3"});

    FakeHost unknown;
    unknown.setting = 1;
    CFuncsListDlg search(unknown);
    // No function has this name, so the dialog falls back to row 0.
    search.SetInitialFunction("nothing", "Math");
    RunDialog(search, [&] {
        EXPECT_EQ(search.GetFunctionList()->currentItem()->text(0).toStdString(), "Add");
        // Qt gives keyboard focus only to a widget in the active window, so the window is
        // activated and waited for before the search field takes the typing.
        search.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&search));
        search.GetSearchEdit()->setFocus();
        TypeText(search.GetSearchEdit(), QString::fromUtf8("ти"));
        EXPECT_EQ(search.GetFunctionList()->currentItem()->text(0).toStdString(), "Add") << "no match selects row 0";
        search.GetSearchEdit()->clear();
        // The field was cleared first, otherwise these letters would follow the Cyrillic ones.
        // Latin ti matches Timer without regard to case.
        TypeText(search.GetSearchEdit(), QString::fromUtf8("ti"));
        EXPECT_EQ(search.GetFunctionList()->currentItem()->text(0).toStdString(), "Timer");
    });
}

TEST(CFuncsListDlgTest, TypedBoxFollowsThePlatform) {
    // Version 7.11 hides the box without a message. An unknown version leaves it visible and gives
    // one message that names the target id 99.
    const std::tuple<std::optional<float>, bool, std::size_t> cases[] = {
        {8.0f, true, 0}, {7.11f, false, 0}, {std::nullopt, true, 1}};
    for (const auto& [version, visible, messageCount] : cases) {
        RecordedMessages messages;
        FakeHost host;
        host.version = version;
        CFuncsListDlg dialog(host);
        // A child widget counts as visible only while its window is shown, so this is read during
        // the run.
        RunDialog(dialog, [&] { EXPECT_EQ(dialog.GetTypedBox()->isVisible(), visible); });
        // Ends the test on a wrong count, so the first message is not read from an empty list.
        ASSERT_EQ(messages.Shown().size(), messageCount);
        if (messageCount > 0) {
            EXPECT_EQ(messages.Shown()[0].text, "платформа 99 не поддерживается");
            EXPECT_EQ(messages.Shown()[0].caption, "ИСР VELMOR");
        }
    }
}

} // namespace
} // namespace studio
