/*
 * Runs the scheme style sheet on its own, with no scheme behind it: a test seeds the value maps of
 * the two pages, drives the widgets while the dialog is open, then reads the maps back. Seeding
 * has to come before RunDialog, because the sheet opens on what is stored and an item with nothing
 * stored has its radio button disabled. Store puts a value in without marking it, whereas an edit
 * made in the sheet leaves IsChanged true, and that mark is what several tests look at once the
 * dialog has closed. A stored -1 stands for a mixed value.
 */
#include "studio/element_dialogs/CSchemeStyleDlg.h"

#include "DialogRun.h"
#include "studio/element_dialogs/CFontPage.h"
#include "studio/element_dialogs/CStylePage.h"
#include "studio/element_dialogs/ColourField.h"
#include "studio/element_dialogs/StyleItemRadios.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace studio {
namespace {

using testing::RunDialog;
using testing::TypeText;
using P = StylePageValues;
using F = FontPageValues;

constexpr int Function = CFBDDefaultData::FunctionItem;
constexpr int Variable = CFBDDefaultData::VariableItem;

// Runs twice, closed once with OK and once with Cancel. The typed 15 reaches the value map while
// the sheet is still open, so Cancel leaves 15 there, marked as changed; OK alone brings it down
// to the limit of 10. The map by itself therefore does not tell how the sheet was closed.
TEST(CSchemeStyleDlgTest, TypedThicknessIsClampedOnOkOnly) {
    for (int result : {QDialog::Accepted, QDialog::Rejected}) {
        CSchemeStyleDlg sheet("Стиль схемы");
        CStylePage& page = sheet.GetStylePage();
        page.Values()[P::LineThickness].Store(Variable, 2);
        page.Values()[P::Width].Store(Variable, -1);
        RunDialog(sheet, [&] {
            EXPECT_EQ(sheet.windowTitle().toStdString(), "Стиль схемы");
            EXPECT_EQ(sheet.GetTabs()->tabText(0).toStdString(), "Цвета и линии");
            // Variable is the one item with anything stored, so the page opens on it although no
            // radio button was clicked.
            EXPECT_EQ(page.GetCurrentItem(), Variable);
            EXPECT_FALSE(page.GetRadios()->Button(Function)->isEnabled());
            EXPECT_TRUE(page.GetWidthEdit()->text().isEmpty()) << "a mixed width shows empty";
            EXPECT_FALSE(page.GetHeightEdit()->isEnabled());
            // The edit already holds the stored 2; selecting it lets the typed 15 replace it
            // instead of joining it.
            page.GetThicknessEdit()->selectAll();
            TypeText(page.GetThicknessEdit(), QString::fromUtf8("15"));
            if (result == QDialog::Accepted)
                sheet.accept();
            else
                sheet.reject();
        });
        EXPECT_EQ(sheet.result(), result);
        int thickness = 0;
        EXPECT_TRUE(page.Values()[P::LineThickness].Read(Variable, thickness));
        EXPECT_EQ(thickness, result == QDialog::Accepted ? 10 : 15);
        EXPECT_TRUE(page.Values()[P::LineThickness].IsChanged(Variable));
        // The mixed width was shown empty but not edited. It must stay unmarked, or the empty
        // field would count as a new value.
        EXPECT_FALSE(page.Values()[P::Width].IsChanged(Variable));
    }
}

TEST(CSchemeStyleDlgTest, NothingStoredLeavesEveryItemClosed) {
    CSchemeStyleDlg sheet("Стиль схемы");
    RunDialog(sheet, [&] {
        // Here -1 means that there is no item to open on, not a mixed value.
        EXPECT_EQ(sheet.GetStylePage().GetCurrentItem(), -1);
        for (const StyleItemEntry& entry : ColourStyleItems())
            EXPECT_FALSE(sheet.GetStylePage().GetRadios()->Button(entry.item)->isEnabled()) << entry.item;
        EXPECT_FALSE(sheet.GetStylePage().GetThicknessEdit()->isEnabled());
    });
}

TEST(CSchemeStyleDlgTest, ForcedDefaultKeepsTheBoxCheckedAndDisabled) {
    CSchemeStyleDlg sheet("Стиль схемы");
    // Both items need a stored value on both pages: a radio button without one is disabled, and
    // the clicks further down would do nothing.
    for (int item : {Function, Variable}) {
        sheet.GetStylePage().Values()[P::Height].Store(item, 40);
        sheet.GetFontPage().Values()(F::Font::Text, F::Size).Store(item, 10);
    }
    sheet.GetStylePage().SetForcedDefault(1);
    sheet.GetFontPage().SetForcedDefault(1);
    RunDialog(sheet, [&] {
        for (QCheckBox* box : {sheet.GetStylePage().GetUseDefaultBox(), sheet.GetFontPage().GetUseDefaultBox()}) {
            EXPECT_TRUE(box->isChecked());
            EXPECT_FALSE(box->isEnabled());
        }
        // Switching to the other item is the step that could untick or free the box, so the state
        // is checked again after it.
        sheet.GetStylePage().GetRadios()->Button(Variable)->click();
        sheet.GetFontPage().GetRadios()->Button(Variable)->click();
        EXPECT_EQ(sheet.GetFontPage().GetCurrentItem(), Variable);
        EXPECT_TRUE(sheet.GetStylePage().GetUseDefaultBox()->isChecked());
        EXPECT_FALSE(sheet.GetFontPage().GetUseDefaultBox()->isEnabled());
    });
}

// Width is seeded with the built-in value itself, height and line colour with values meant to
// differ from it. After Restore only the last two may carry the change mark, so a setting that was
// right already is not reported as changed.
TEST(CSchemeStyleDlgTest, RestoreTakesTheBuiltInValuesAndOnlyThoseThatDiffer) {
    const CFBDDefaultData& defaults = CFBDDefaultData::GetInstance();
    const int width = *BasicSettingInt(defaults, CFBDDefaultData::Width, Function);
    const int line = *BasicSettingInt(defaults, CFBDDefaultData::LineColor, Function);
    CSchemeStyleDlg sheet("Стиль схемы");
    CStylePage& page = sheet.GetStylePage();
    page.Values()[P::Width].Store(Function, width);
    page.Values()[P::Height].Store(Function, 999);
    // The number is a COLORREF, which keeps red in its lowest byte, so 0x0000FF is pure red and
    // not blue.
    page.Values()[P::LineColor].Store(Function, 0x0000FF);
    RunDialog(sheet, [&] {
        EXPECT_EQ(page.GetLineColour()->GetSwatch()->GetColour(), ColorFromColorRef(0x0000FF));
        page.GetRestoreButton()->click();
        EXPECT_EQ(page.GetLineColour()->GetSwatch()->GetColour(), ColorFromColorRef(line));
        EXPECT_TRUE(page.GetHeightEdit()->isEnabled()) << "the built-in colours took the mark away";
        sheet.accept();
    });
    EXPECT_FALSE(page.Values()[P::Width].IsChanged(Function));
    EXPECT_TRUE(page.Values()[P::Height].IsChanged(Function));
    EXPECT_TRUE(page.Values()[P::LineColor].IsChanged(Function));
    EXPECT_FALSE(page.UsesDefault(Function));
}

TEST(CSchemeStyleDlgTest, FontStyleBoxesAndSizes) {
    CSchemeStyleDlg sheet("Стиль схемы");
    CFontPage& page = sheet.GetFontPage();
    // The mixed -1 makes the box start half-checked. The first click checks it and the second
    // unchecks it, which is why 0 is read at the end.
    page.Values()(F::Font::Name, F::Bold).Store(CFBDDefaultData::ExitItem, -1);
    page.Values()(F::Font::Name, F::Size).Store(CFBDDefaultData::ExitItem, 10);
    // A face missing from the list leaves the list at index -1. OK must not write that lack of a
    // choice back: the stored name stays, unmarked.
    page.Values().Face(F::Font::Name).Store(CFBDDefaultData::ExitItem, "No Such Face 123");
    RunDialog(sheet, [&] {
        sheet.GetTabs()->setCurrentIndex(1);
        EXPECT_EQ(page.GetCurrentItem(), CFBDDefaultData::ExitItem);
        EXPECT_EQ(page.GetFaceList(F::Font::Name)->currentIndex(), -1);
        QCheckBox* bold = page.GetStyleBox(F::Font::Name, F::Bold);
        EXPECT_EQ(bold->checkState(), Qt::PartiallyChecked);
        bold->click();
        EXPECT_EQ(bold->checkState(), Qt::Checked);
        bold->click();
        EXPECT_EQ(bold->checkState(), Qt::Unchecked);
        EXPECT_FALSE(page.GetStyleBox(F::Font::Name, F::Italic)->isEnabled());
        page.GetSizeEdit(F::Font::Name)->selectAll();
        // Unlike the line thickness, which OK limits to 10, a font size of 200 comes through
        // unaltered.
        TypeText(page.GetSizeEdit(F::Font::Name), QString::fromUtf8("200"));
        EXPECT_FALSE(page.GetRadios()->Button(CFBDDefaultData::ConnectionLineItem)->isEnabled());
        sheet.accept();
    });
    int value = 0;
    EXPECT_TRUE(page.Values()(F::Font::Name, F::Bold).Read(CFBDDefaultData::ExitItem, value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(page.Values()(F::Font::Name, F::Size).Read(CFBDDefaultData::ExitItem, value));
    EXPECT_EQ(value, 200);
    std::string face;
    EXPECT_TRUE(page.Values().Face(F::Font::Name).Read(CFBDDefaultData::ExitItem, face));
    EXPECT_EQ(face, "No Such Face 123");
    EXPECT_FALSE(page.Values().Face(F::Font::Name).IsChanged(CFBDDefaultData::ExitItem));
}

TEST(CSchemeStyleDlgTest, FontRestoreShowsTheBuiltInSizes) {
    const CFBDDefaultData& defaults = CFBDDefaultData::GetInstance();
    const std::optional<int> textSize = BasicSettingInt(defaults, CFBDDefaultData::TextHeight, Function);
    // The optional is dereferenced from the next line on, so the test stops here if it is empty.
    ASSERT_TRUE(textSize.has_value());
    // If the built-in size were 99 too, Restore would have nothing to change and the final
    // IsChanged check would fail.
    ASSERT_NE(*textSize, 99);
    CSchemeStyleDlg sheet("Стиль схемы");
    CFontPage& page = sheet.GetFontPage();
    page.Values()(F::Font::Text, F::Size).Store(Function, 99);
    RunDialog(sheet, [&] {
        sheet.GetTabs()->setCurrentIndex(1);
        EXPECT_EQ(page.GetSizeEdit(F::Font::Text)->text().toStdString(), "99");
        page.GetRestoreButton()->click();
        EXPECT_EQ(page.GetSizeEdit(F::Font::Text)->text().toStdString(), std::to_string(*textSize));
        sheet.accept();
    });
    EXPECT_TRUE(page.Values()(F::Font::Text, F::Size).IsChanged(Function));
}

} // namespace
} // namespace studio
