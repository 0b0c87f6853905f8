/*
 * Checks the editor's dialog commands from the call on FbdIdeCommandDialogs, through the modal
 * dialog, to what ends up in the scheme, the undo history or the host. A command blocks while its
 * dialog is open, so the answer is registered first and the call made second. The fixtures build
 * on the document and host of EditFixture: elements are put in before Open and looked up by kind
 * and number afterwards. The first test opens no dialog and covers just the conversion between a
 * scheme style and the value maps of the pages.
 */
#include "studio/element_dialogs/CDlgConstant.h"
#include "studio/element_dialogs/CFontPage.h"
#include "studio/element_dialogs/CNewValue1.h"
#include "studio/element_dialogs/CNewValue2.h"
#include "studio/element_dialogs/CSchemeStyleDlg.h"
#include "studio/element_dialogs/CStylePage.h"
#include "studio/element_dialogs/CValueEdit1.h"
#include "studio/element_dialogs/FbdDialogSources.h"
#include "studio/element_dialogs/FbdIdeCommandDialogs.h"
#include "studio/element_dialogs/FbdStyleSheetValues.h"
#include "studio/element_dialogs/VariablePageList.h"
#include "studio/element_dialogs/tests/DialogRun.h"
#include "studio/fbd_editor/tests/EditFixture.h"
#include "studio/fbd_model/CFBDElemSequenceOp.h"
#include "studio/fbd_model/CFBDElemVariableDA.h"
#include "studio/fbd_model/FbdStyleGroups.h"
#include "studio/shell/CommandIds.h"
#include "studio/shell/OnlineValueText.h"

#include <QCheckBox>
#include <QRadioButton>

using fbdformat::FbdField;

namespace studio::testing {
namespace {

using fbdformat::FbdFunctionKind;
using fbdformat::FbdVariableDAKind;
using Font = FontPageValues::Font;

constexpr int32_t Red = Rgb(255, 0, 0);
constexpr int32_t Blue = Rgb(0, 0, 255);
constexpr int32_t Green = Rgb(0, 255, 0);

// Follows a style in both directions: StoreSchemeStyle spreads it over the maps of the two pages,
// and ReadStyleChanges gathers back only what was changed there.
TEST(StyleSheetValuesTest, WhatThePagesShowAndGiveBack) {
    FbdSchemeStyle shown;
    // The fields are line colour, thickness, fill colour, width and height. An empty optional
    // means that the item offers no such setting, as with item 24, which has neither fill nor
    // size. A mixed value means that the setting exists but has no single value to show.
    shown.items[0] = {MixedColour, 1, Green, 100, 60};
    shown.items[24] = {Red, 2, std::nullopt, std::nullopt, std::nullopt};
    // Bold on, italic mixed, underline and strike-out off.
    shown.textFonts[0] = {"Arial", 10, Blue, 0b0001, 0b0010};
    shown.nameFonts[7] = {"", MixedValue, MixedColour, 0, 0};

    StylePageValues colours;
    FontPageValues fonts;
    StoreSchemeStyle(shown, colours, fonts);
    // Each row refers to the page's own map instead of copying it. A row with an empty value
    // expects that nothing at all is stored for the item.
    const struct {
        const char* what;
        const StyleValueMap<int>& map;
        int item;
        std::optional<int> value;
    } stored[] = {
        {"mixed colour", colours[StylePageValues::LineColor], 0, MixedColour},
        {"thickness", colours[StylePageValues::LineThickness], 0, 1},
        {"height", colours[StylePageValues::Height], 0, 60},
        {"lines offer no fill", colours[StylePageValues::FillColor], 24, std::nullopt},
        {"lines offer no size", colours[StylePageValues::Width], 24, std::nullopt},
        {"bold", fonts(Font::Text, FontPageValues::Bold), 0, 1},
        {"italic mixed", fonts(Font::Text, FontPageValues::Italic), 0, MixedValue},
        {"underline", fonts(Font::Text, FontPageValues::Underline), 0, 0},
        {"function has no name font", fonts(Font::Name, FontPageValues::Size), 0, std::nullopt},
        {"mixed size", fonts(Font::Name, FontPageValues::Size), 7, MixedValue},
    };
    for (const auto& c : stored) {
        // Find gives null for an item with nothing stored. Turning that into an empty optional
        // keeps absent and mixed apart as two different results.
        const int* value = c.map.Find(c.item);
        EXPECT_EQ(value != nullptr ? std::optional<int>(*value) : std::nullopt, c.value) << c.what;
    }
    EXPECT_EQ(*fonts.Face(Font::Name).Find(7), "");

    // Storing marks nothing as changed, so reading straight back must yield nothing. Otherwise OK
    // on an untouched sheet would write back everything it showed, mixed values included.
    const FbdSchemeStyle untouched = ReadStyleChanges(colours, fonts);
    EXPECT_TRUE(untouched.items.empty() && untouched.textFonts.empty() && untouched.nameFonts.empty());

    // Change, unlike Store, marks the value as one for ReadStyleChanges to pick up.
    colours[StylePageValues::LineThickness].Change(24, 3);
    fonts(Font::Text, FontPageValues::Italic).Change(0, 1);
    fonts(Font::Text, FontPageValues::Bold).Change(0, 0);
    fonts.Face(Font::Name).Change(7, "Courier New");
    colours.Marks().Mark(6);
    fonts.Marks().Mark(11);
    const FbdSchemeStyle changes = ReadStyleChanges(colours, fonts);
    // Item 6 was only marked, with no value changed, so it has to turn up in styleReset and not
    // among the items.
    EXPECT_EQ(changes.items.size(), 1U);
    EXPECT_EQ(changes.items.at(24), (FbdItemStyle{std::nullopt, 3, std::nullopt, std::nullopt, std::nullopt}));
    // The last two fields are the style bits and their mask. Bold was turned off and italic on, so
    // the bits are 0b0010, while the mask 0b0011 says that both of them count. In the style that
    // was shown, the same mask field told which bits were mixed.
    EXPECT_EQ(changes.textFonts.at(0), (FbdItemFont{std::nullopt, std::nullopt, std::nullopt, 0b0010, 0b0011}));
    EXPECT_EQ(changes.nameFonts.at(7).face, "Courier New");
    // Just the face was changed for this item, so no style bit may be claimed with it.
    EXPECT_EQ(changes.nameFonts.at(7).styleMask, 0);
    EXPECT_EQ(changes.styleReset, std::set<int>{6});
    EXPECT_EQ(changes.fontReset, std::set<int>{11});
}

class SchemeStyleSheetTest : public EditFixture {
protected:
    // Returns the element's number. The tests keep that instead of a pointer and look the element
    // up anew for each check.
    int32_t PutColoured(FbdRect place, int32_t colour) {
        return Put(FbdFunctionKind, place, {}, 0, FbdReal32, 0, [&](FbdRecord& record) {
            record.SetInt(FbdField::FBDLineColor, colour);
            record.SetInt(FbdField::FBDLineWidth, 1);
        });
    }
    // This is the live record, not a copy, so a test that wants to put the defaults back has to
    // copy it before anything changes.
    const FbdRecord& Defaults() const { return Scheme().GetSchemeProperties(); }
};

// One command serves two purposes: with elements selected it edits them, with none it edits the
// default style of the scheme, and the undo caption tells which it was. A row says whether the
// functions are selected, what is done in the sheet and how it is closed, then gives the line
// colours that the two functions must end up with, the caption and, where there is one, a check on
// the defaults.
TEST_F(SchemeStyleSheetTest, TheViewsCommandEditsTheSelectionOrTheDefaultStyle) {
    enum class Answer { Ok, Cancel };
    const struct {
        const char* what;
        bool selected;
        std::function<void(CSchemeStyleDlg&)> act;
        Answer answer;
        int32_t first;
        int32_t second;
        const char* caption;
        std::function<void(const FbdRecord&)> check;
    } cases[] = {
        {"mixed colour left as it was",
         true,
         [](CSchemeStyleDlg&) {},
         Answer::Ok,
         Red,
         Blue,
         "Редактирование стилей.",
         {}},
        {"both made green",
         true,
         [](CSchemeStyleDlg& sheet) { sheet.GetStylePage().Values()[StylePageValues::LineColor].Change(0, Green); },
         Answer::Ok,
         Green,
         Green,
         "Редактирование стилей.",
         {}},
        {"cancelled",
         true,
         [](CSchemeStyleDlg& sheet) { sheet.GetStylePage().Values()[StylePageValues::LineColor].Change(0, Green); },
         Answer::Cancel,
         Red,
         Blue,
         "",
         {}},
        {"the user's box makes the look the default", true,
         [](CSchemeStyleDlg& sheet) {
             // The colour is changed before the box is clicked, so green is the look that the box
             // makes the default. Both the functions and the default record must show it.
             sheet.GetStylePage().Values()[StylePageValues::LineColor].Change(0, Green);
             sheet.GetStylePage().GetUseDefaultBox()->click();
         },
         Answer::Ok, Green, Green, "Редактирование стилей.",
         [](const FbdRecord& defaults) { EXPECT_EQ(defaults.GetInt(FbdField::FBDFunctionLineColor), Green); }},
        {"procedure text height in the default style", false,
         [](CSchemeStyleDlg& sheet) { sheet.GetFontPage().Values()(Font::Text, FontPageValues::Size).Change(13, 12); },
         Answer::Ok, Red, Blue, "Изменение стиля схемы",
         [](const FbdRecord& defaults) { EXPECT_EQ(defaults.GetFloat(FbdField::FBDProcedureCallTextHeight), 12.0F); }},
        {"function text bold in the default style", false,
         [](CSchemeStyleDlg& sheet) {
             StyleValueMap<int>& bold = sheet.GetFontPage().Values()(Font::Text, FontPageValues::Bold);
             // ASSERT leaves just this lambda; the code that called it still closes the sheet. It
             // keeps the next line from dereferencing null, and the 0 expected there makes the
             // change to 1 a real one.
             ASSERT_NE(bold.Find(0), nullptr);
             EXPECT_EQ(*bold.Find(0), 0);
             bold.Change(0, 1);
         },
         Answer::Ok, Red, Blue, "Изменение стиля схемы",
         [](const FbdRecord& defaults) { EXPECT_EQ(defaults.GetInt(FbdField::FBDFunctionTextStyle) & 1, 1); }},
        {"expression contacts' colour in the default style", false,
         [](CSchemeStyleDlg& sheet) { sheet.GetStylePage().Values()[StylePageValues::LineColor].Change(26, Green); },
         Answer::Ok, Red, Blue, "Изменение стиля схемы",
         [](const FbdRecord& defaults) {
             EXPECT_EQ(defaults.GetInt(FbdField::FBDExpressionContLineColor), Green);
             // Item 26 stands for the contacts alone, so the line colour of the expression itself
             // must not follow.
             EXPECT_NE(defaults.GetInt(FbdField::FBDExpressionLineColor), Green);
         }},
    };
    const int32_t red = PutColoured({100, 100, 200, 200}, Red);
    const int32_t blue = PutColoured({300, 100, 400, 200}, Blue);
    Open();
    // This has to be a copy: some cases alter the defaults, and the record is assigned back from
    // here at the start of each case.
    const FbdRecord before = Defaults();
    for (const auto& c : cases) {
        Scheme().GetSchemeProperties() = before;
        document->Selection().Clear();
        // Red and blue selected together are what makes the line colour mixed in the sheet. With
        // the selection left empty, the sheet works on the default style.
        if (c.selected) {
            document->Selection().Select(Element(FbdFunctionKind, red), true);
            document->Selection().Select(Element(FbdFunctionKind, blue), true);
        }
        // The caption is asked for only if there is a step to undo. After Cancel, both the caption
        // and the ability to undo must be as they are here.
        const std::string stepBefore = Scheme().CanUndo() ? Scheme().GetUndoCaption() : "";
        const int undoBefore = Scheme().CanUndo() ? 1 : 0;
        // The checks inside the handler run only if the sheet opens. This flag makes a sheet that
        // never opened fail the test instead of passing unnoticed.
        bool shown = false;
        OnNextModal<CSchemeStyleDlg>([&](CSchemeStyleDlg& sheet) {
            shown = true;
            EXPECT_EQ(sheet.windowTitle(), "Стиль схемы") << c.what;
            // Nothing selected: both pages hold their use-default box ticked and out of reach.
            for (QCheckBox* box : {sheet.GetStylePage().GetUseDefaultBox(), sheet.GetFontPage().GetUseDefaultBox()}) {
                EXPECT_EQ(box->isChecked(), !c.selected) << c.what;
                if (!c.selected) {
                    EXPECT_FALSE(box->isEnabled()) << c.what;
                }
            }
            if (c.selected) {
                EXPECT_TRUE(sheet.GetStylePage().GetUseDefaultBox()->isEnabled()) << c.what;
                EXPECT_EQ(*sheet.GetStylePage().Values()[StylePageValues::LineColor].Find(0), MixedColour) << c.what;
            }
            c.act(sheet);
            if (c.answer == Answer::Ok)
                sheet.accept();
            else
                sheet.reject();
        });
        FbdIdeCommandDialogs dialogs(*document, nullptr);
        dialogs.EditSchemeStyle();
        ASSERT_TRUE(shown) << c.what;
        if (c.answer == Answer::Cancel) {
            EXPECT_EQ(Scheme().CanUndo() ? 1 : 0, undoBefore) << c.what;
            EXPECT_EQ(Scheme().CanUndo() ? Scheme().GetUndoCaption() : "", stepBefore) << c.what;
        } else {
            // The caption of the row is compared for OK alone, since Cancel records no step of its
            // own.
            EXPECT_EQ(Scheme().GetUndoCaption(), c.caption) << c.what;
        }
        EXPECT_EQ(Element(FbdFunctionKind, red)->GetLinePen().color, c.first) << c.what;
        EXPECT_EQ(Element(FbdFunctionKind, blue)->GetLinePen().color, c.second) << c.what;
        if (c.check)
            c.check(Defaults());
        // Each case starts from the two functions as they were.
        while (Scheme().CanUndo())
            document->Undo();
    }
}

class ConstantPickerTest : public EditFixture {
protected:
    // Set in the constructor, so the platform is in place before a test puts its first element or
    // opens the document.
    ConstantPickerTest() { host.platform = NewNamesPlatform; }

    // Chooses the local real constant "предел" in the next constant picker, after checking what its row shows.
    void ChooseLimit() {
        // Has to be registered before the command that opens the picker, and again for each
        // further opening.
        OnNextModal<CDlgConstant>([](CDlgConstant& picker) {
            // Groups 0 to 3 hold the global constants, so the local real ones are found past them,
            // at 4.
            picker.GetGroupList()->setCurrentIndex(4);
            ASSERT_EQ(picker.GetList()->topLevelItemCount(), 1);
            // The type was entered in the dictionary as REAL32; the picker shows it under its
            // Russian name.
            EXPECT_EQ(picker.GetList()->Row(0), (PageRow{"предел", "Вещ32", "2.5"}));
            picker.GetList()->SelectOnly(0);
            picker.accept();
        });
    }
};

// The same choice goes down two paths. Insertion hands back parameters that the caller still has
// to place in the scheme, while editing writes into the existing element itself and leaves a step
// to undo.
TEST_F(ConstantPickerTest, TheChosenConstantNamesTheNewElementAndTheEditedOne) {
    const int32_t edited = Put(fbdformat::FbdConstantKind, {100, 100, 175, 120}, {}, 0, FbdReal32, 0,
                               [](FbdRecord& record) { record.SetText(FbdField::FBDText, "было"); });
    Open();
    const int32_t row = document->GetDictionaries()->GetConstantDictionary().InsertRow();
    IDictionaryInt& constants = document->GetDictionaries()->GetConstantDictionary();
    // Columns 0, 1 and 2 are name, type and value, all addressed by the row number that InsertRow
    // returned.
    ASSERT_TRUE(constants.SetValue(row, 0, std::string("предел")));
    ASSERT_TRUE(constants.SetValue(row, 1, std::string("REAL32")));
    ASSERT_TRUE(constants.SetValue(row, 2, std::string("2.5")));
    FbdIdeCommandDialogs dialogs(*document, nullptr);

    ChooseLimit();
    ASSERT_TRUE(dialogs.ChooseForInsertion(CommandId::Constant));
    const FbdInsertEntries entries = dialogs.TakeInsertion();
    ASSERT_EQ(entries.size(), 1U);
    // get_if points into entries, or is null if the entry holds another alternative, so entries
    // must stay alive and unchanged for as long as chosen is used.
    const auto* chosen = std::get_if<CFBDValueElement::Parameters>(&entries.front());
    ASSERT_NE(chosen, nullptr);
    FbdElementRef ref;
    ASSERT_EQ(document->Insertion().InsertConstant(ref, 300, 100, *chosen), 1);
    EXPECT_EQ(ref.element->GetText(), "предел") << "the new element's caption";
    // The type follows from the dictionary row: REAL32 there becomes FbdReal32 here.
    EXPECT_EQ(chosen->valueType, FbdReal32);

    ChooseLimit();
    dialogs.EditElement(*Element(fbdformat::FbdConstantKind, edited));
    EXPECT_EQ(Element(fbdformat::FbdConstantKind, edited)->GetText(), "предел") << "the edited element's caption";
    EXPECT_EQ(Scheme().GetUndoCaption(), "Редактирование свойств элемента \"Константа\".");
}

// A project whose dictionary holds a global constant of each of three types.
class ConstantsProject : public FbdDialogSources {
public:
    // Keeps a reference to the word store, which must therefore outlive this object. In the test
    // it comes from the document's host.
    explicit ConstantsProject(const CKeyWordsStore& words) : words_(words) {}
    FunctionListHost* GetFunctionList() override { return nullptr; }
    std::vector<ProcedureEntry> CollectProcedures() override { return {}; }
    DbPageSettings GetDatabasePageSettings() override {
        return DbPageSettings{3, {}, registry_, words_, {}, longNames_, {}, true, {}, 0, nullptr};
    }
    // One constant for each of three types, so that each has a group of its own to land in. The
    // first three fields are the name, type and value that the picker shows.
    std::vector<DictionaryRow> CollectProjectConstants() override {
        return {{"Предел", "Вещ32", "95.5", 0}, {"Смена", "Цел16", "8", 0}, {"Режим", "Лог", "1", 0}};
    }

private:
    const CKeyWordsStore& words_;
    debugging::CVariableList registry_;
    std::array<bool, 5> longNames_{};
};

// The element says "смена" and the project "Смена", so the match has to ignore case. Closing with
// OK without touching the list then gives the element the spelling used by the project.
TEST_F(ConstantPickerTest, TheGlobalGroupsListTheProjectsConstantsAndAnEditedOneOpensOnItsRow) {
    const int32_t edited = Put(fbdformat::FbdConstantKind, {100, 100, 175, 120}, {}, 0, FbdInteger16, 0,
                               [](FbdRecord& record) { record.SetText(FbdField::FBDText, "смена"); });
    Open();
    ConstantsProject project(document->GetHost().GetKeyWords());
    FbdIdeCommandDialogs dialogs(*document, &project);

    std::vector<PageRow> globals;
    OnNextModal<CDlgConstant>([&globals](CDlgConstant& picker) {
        // The four groups give three rows in all, so one group is empty here. A constant listed
        // under two groups would show up as an extra row.
        for (const int group : {0, 1, 2, 3}) {
            picker.GetGroupList()->setCurrentIndex(group);
            for (int row = 0; row < picker.GetList()->topLevelItemCount(); ++row)
                globals.push_back(picker.GetList()->Row(row));
        }
        picker.reject();
    });
    // The picker was cancelled, so there is nothing to insert and the command says so with false.
    EXPECT_FALSE(dialogs.ChooseForInsertion(CommandId::Constant));
    EXPECT_EQ(globals,
              (std::vector<PageRow>{{"Предел", "Вещ32", "95.5"}, {"Смена", "Цел16", "8"}, {"Режим", "Лог", "1"}}));

    int group = -1;
    std::vector<int> selected;
    OnNextModal<CDlgConstant>([&](CDlgConstant& picker) {
        // Group and selection are read before anything is clicked, so they are the ones the picker
        // chose itself from the element.
        group = picker.GetGroupList()->currentIndex();
        for (QTreeWidgetItem* item : picker.GetList()->selectedItems())
            selected.push_back(picker.GetList()->indexOfTopLevelItem(item));
        picker.accept();
    });
    dialogs.EditElement(*Element(fbdformat::FbdConstantKind, edited));
    EXPECT_EQ(group, 1) << "\"Глобальная целая\"";
    // The constant is second in the project's list, yet its row is 0, because rows are counted
    // within the group and this one holds just the integer.
    EXPECT_EQ(selected, std::vector<int>{0});
    EXPECT_EQ(Element(fbdformat::FbdConstantKind, edited)->GetText(), "Смена");
}

class ValueEntryTest : public EditFixture {
protected:
    // Answers the dialog that the call opens, if it opens one; true when one opened. The dialog is looked for
    // until the call returns; the guard takes the last look with it.
    static bool AnswerDialog(const std::function<void()>& call, const std::function<void(QDialog&)>& answer) {
        QObject guard;
        bool opened = false;
        // While no dialog is open, the function posts itself again. It is a std::function so that
        // the lambda can name itself, and it captures local variables by reference, so it must not
        // run once AnswerDialog has returned.
        std::function<void()> look = [&] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                // After an answer no new look is posted, so one call is expected to open one
                // dialog at most.
                opened = true;
                answer(*dialog);
                // A dialog the answer left open is closed, so that the test goes on and tells what was written.
                if (dialog->isVisible())
                    dialog->reject();
            } else {
                QTimer::singleShot(0, &guard, look);
            }
        };
        // Posted before the call, because the call does not return until its dialog is closed. The
        // timer fires inside the dialog's own event loop, which is how the answer gets in.
        QTimer::singleShot(0, &guard, look);
        call();
        return opened;
    }
};

// Answers the value dialog as the case says: checks the value it shows, types the new one, then OK or Cancel.
struct ValueAnswer {
    // Goes into the failure messages, so that a failed check can be traced to its case.
    const char* what;
    const char* shown;
    const char* typed;
    bool ok;

    void operator()(QDialog& dialog) const {
        // The type of the dialog decides how the value is read and entered: an edit for numbers, a
        // pair of buttons for logical values. A dialog of another type is just closed.
        if (auto* numeric = dynamic_cast<CNewValue1*>(&dialog)) {
            EXPECT_EQ(numeric->GetEdit()->text().toStdString(), shown) << what;
            numeric->GetEdit()->setText(typed);
        } else if (auto* logical = dynamic_cast<CNewValue2*>(&dialog)) {
            // Any text but 0 counts as true, so a shown 5 must tick the true button just as 1
            // would.
            EXPECT_EQ(logical->GetTrueButton()->isChecked(), std::string(shown) != "0") << what;
            (std::string(typed) == "1" ? logical->GetTrueButton() : logical->GetFalseButton())->setChecked(true);
        }
        if (ok)
            dialog.accept();
        else
            dialog.reject();
    }
};

// A dialog opens only if the type has one, the program is not running and the updater holds a
// value; each row with None breaks one of these conditions. After OK the value must be written
// exactly once, in the variable's own type, and followed by a single refresh.
TEST_F(ValueEntryTest, ADoubleClickedVariableTakesTheValueGivenInItsTypesDialog) {
    enum class Answer { Ok, Cancel, None };
    const struct {
        const char* what;
        int32_t valueType;
        const char* shown;
        const char* typed;
        Answer answer;
        bool running;
        bool valued;
        // Empty where nothing may be written, either because of Cancel or because no dialog opens.
        std::optional<com::Variant> written;
    } cases[] = {
        {"real", FbdReal32, "1.000000", "2.5", Answer::Ok, false, true, com::Variant(2.5F)},
        {"16-bit integer", FbdInteger16, "0", "-12", Answer::Ok, false, true, com::Variant(std::int16_t{-12})},
        {"logical 0 to 1", FbdLogical, "0", "1", Answer::Ok, false, true, com::Variant(true)},
        {"logical 5 to 0", FbdLogical, "5", "0", Answer::Ok, false, true, com::Variant(false)},
        {"cancelled", FbdInteger16, "0", "12", Answer::Cancel, false, true, std::nullopt},
        {"the program runs", FbdInteger16, "0", "12", Answer::None, true, true, std::nullopt},
        {"a text has no dialog", FbdString, "", "", Answer::None, false, true, std::nullopt},
        {"the updater holds no value", FbdInteger16, "0", "12", Answer::None, false, false, std::nullopt},
    };
    std::vector<int32_t> variables;
    for (const auto& c : cases) {
        // Each case gets its own variable, as the type is given when the element is put. The size
        // is read before the new number is added, so it equals the index of the case: case 0 spans
        // 100 to 120 vertically, case 1 spans 160 to 180, and none overlap.
        variables.push_back(Put(FbdVariableKind,
                                {100, 100 + 60 * static_cast<int32_t>(variables.size()), 160,
                                 120 + 60 * static_cast<int32_t>(variables.size())},
                                {}, 0, c.valueType, 0, [](FbdRecord& record) {
                                    record.SetInt(FbdField::FBDVariablePattern, 3);
                                    record.SetText(FbdField::FBDVariableName, "уровень");
                                }));
    }
    Open();
    host.ideMode = IdeModeDebug;
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const auto& c = cases[n];
        // The host serves all the cases, so its records are wiped first. Leftovers from the case
        // before would upset the counts and comparisons below.
        host.written.clear();
        host.queried.clear();
        host.debugViewRefreshes = 0;
        host.debugRunning = c.running;
        // Names the variables that the updater has a value for. All cases use the same name, so an
        // empty set is what makes it hold none.
        host.valued = c.valued ? std::set<std::string>{"уровень"} : std::set<std::string>{};
        CFBDElement& element = *Element(FbdVariableKind, variables[n]);
        element.SetOutputValue(1, c.shown);
        FbdIdeCommandDialogs dialogs(*document, nullptr);
        // Comes back only after EnterValue has returned, so whatever the command did is on record
        // by the checks below. For None the answer is not called at all.
        const bool shown = AnswerDialog([&] { dialogs.EnterValue(element); },
                                        ValueAnswer{c.what, c.shown, c.typed, c.answer == Answer::Ok});
        EXPECT_EQ(shown, c.answer != Answer::None) << c.what;
        // The updater is asked before anything else, whatever the type and the state of the program.
        EXPECT_EQ(host.queried, std::vector<std::string>{"уровень"}) << c.what;
        if (!c.written) {
            EXPECT_TRUE(host.written.empty()) << c.what;
            EXPECT_EQ(host.debugViewRefreshes, 0) << c.what;
            continue;
        }
        // The watch panes show the value written as the scheme does.
        EXPECT_EQ(host.debugViewRefreshes, 1) << c.what;
        ASSERT_EQ(host.written.size(), 1U) << c.what;
        EXPECT_EQ(host.written[0].name, "уровень") << c.what;
        // The type is compared besides the text, because the text alone need not tell a 16-bit -12
        // from a wider one.
        EXPECT_EQ(host.written[0].value.Type(), c.written->Type()) << c.what;
        EXPECT_EQ(FormatOnlineValue(host.written[0].value), FormatOnlineValue(*c.written)) << c.what;
    }
}

// A variable inside a loop element takes no value until the loop has a counter. The first call
// opens no dialog and does not even ask the updater, whereas for an ordinary variable that
// question comes first. Once the counter is set to 2, the same call goes through.
TEST_F(ValueEntryTest, ADataArrayVariableTakesAValueOnlyWhileItsLoopRuns) {
    const int32_t loop = Put(FbdSequenceOpKind, {50, 50, 400, 300});
    const int32_t variable =
        Put(FbdVariableDAKind, {100, 100, 160, 120}, {FbdSequenceOpKind, loop}, 2, FbdReal32, 0, [](FbdRecord& record) {
            record.SetInt(FbdField::FBDVariablePattern, 4);
            record.SetText(FbdField::FBDVariableName, "Уровни");
            record.SetText(FbdField::FBDDataArrayName, "i");
        });
    Open();
    host.ideMode = IdeModeDebug;
    CFBDElement& element = *Element(FbdVariableDAKind, variable);
    std::string name;
    // The name is taken from the element instead of being spelled out, so the query and the write
    // are both held to the name that the element itself gives.
    ASSERT_TRUE(static_cast<CFBDElemVariableDA&>(element).GetText(name));
    // The value is available from the start, which leaves the missing counter as the reason why
    // the first call opens nothing.
    host.valued = {name};
    element.SetOutputValue(1, "1.000000");
    FbdIdeCommandDialogs dialogs(*document, nullptr);
    const ValueAnswer answer{"data-array variable", "1.000000", "4", true};

    EXPECT_FALSE(AnswerDialog([&] { dialogs.EnterValue(element); }, answer)) << "the loop has not run";
    EXPECT_TRUE(host.queried.empty());
    static_cast<CFBDElemSequenceOp&>(*Element(FbdSequenceOpKind, loop)).SetLoopCounter(2);
    EXPECT_TRUE(AnswerDialog([&] { dialogs.EnterValue(element); }, answer));
    // One entry after two calls: it comes from the second, as the first was turned away before the
    // question.
    EXPECT_EQ(host.queried, std::vector<std::string>{name});
    ASSERT_EQ(host.written.size(), 1U);
    EXPECT_EQ(host.written[0].name, name);
    // The typed 4 has to read the same as a real 4.0 once both are formatted.
    EXPECT_EQ(FormatOnlineValue(host.written[0].value), FormatOnlineValue(com::Variant(4.0F)));
}

} // namespace
} // namespace studio::testing
