/*
 * Exercises loop blocks, their data arrays and array variables in an opened document, from toolbar
 * command to stored element. Commands and mouse events go to the view, dialogs are answered by
 * callbacks registered through OnNextModal beforehand, and results are read back from the scheme's
 * element map and the undo caption. PlaceLoopWithArray builds the usual starting point and sets
 * loop_ and array_. A failed ASSERT leaves just that helper, so the tests check array_ again
 * before they go on.
 */
#include "fbdformat/FbdSchemeFile.h"
#include "platform/ui/widgets/CListCtrlEx.h"
#include "studio/debugging/ServerByDDEContr.h"
#include "studio/element_dialogs/CDADlg.h"
#include "studio/element_dialogs/CDADlgRename.h"
#include "studio/element_dialogs/CDlgVariableDA.h"
#include "studio/element_dialogs/CNewDA.h"
#include "studio/element_dialogs/VariablePageList.h"
#include "studio/element_dialogs/tests/DiagramDocumentFixture.h"
#include "studio/element_dialogs/tests/DialogRun.h"
#include "studio/fbd_model/CFBDElemDataArray.h"
#include "studio/fbd_model/CFBDElemVariableDA.h"
#include "studio/fbd_view/CFBDEditorView.h"
#include "studio/shell/CommandIds.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace studio::testing {

namespace {

using fbdformat::FbdDataArrayKind;
using fbdformat::FbdSequenceOpKind;
using fbdformat::FbdVariableDAKind;

// The loop block, its data array and a variable of the array are put below the demo's scheme through the view,
// as the user does it: the command, its dialog, a click.
class DataArrayElementsTest : public DiagramDocumentTest {
protected:
    // A fatal failure here keeps the test body from running, so the tests can use document_ and
    // view_ without checking them.
    void SetUp() override {
        DiagramDocumentTest::SetUp();
        ASSERT_TRUE(app_.OpenDocumentFile(path_));
        document_ = OpenedDocument();
        ASSERT_NE(document_, nullptr);
        QMdiSubWindow* window = Workbook().subWindowList().front();
        Workbook().setActiveSubWindow(window);
        view_ = qobject_cast<CFBDEditorView*>(window->widget());
        ASSERT_NE(view_, nullptr);
        // The analog outputs of the controller have a setpoint, attribute 4.
        sources_.Registry().controllerAttributes[1] = {{"---", "0", "Значение"}, {"В", "4", "Уставка"}};
    }

    // The result follows the order of the map's keys, not the order in which elements were placed.
    std::vector<CFBDElement*> OfKind(std::int32_t kind) const {
        std::vector<CFBDElement*> found;
        for (const auto& [key, element] : document_->GetSchemeBuilder()->GetElementMap()) {
            if (key.kind == kind)
                found.push_back(element.get());
        }
        return found;
    }

    // The element of the kind that the click put down: the one more than before.
    CFBDElement* Placed(std::int32_t kind, std::size_t before) const {
        // The count must be taken before the click. With 2 before and 3 now the last one is
        // returned; with none or several added the result is null. Taking the last relies on a new
        // element sorting after the older ones of its kind.
        const std::vector<CFBDElement*> found = OfKind(kind);
        return found.size() == before + 1 ? found.back() : nullptr;
    }

    // A point of the scheme below all its elements.
    FbdPoint FreePlace() const {
        // Vertical coordinates grow downwards, so the largest bottom edge is the lowest point. A
        // scheme without elements gives {200, 200}.
        std::int32_t bottom = 0;
        for (const auto& [key, element] : document_->GetSchemeBuilder()->GetElementMap())
            bottom = std::max(bottom, element->GetRect().bottom);
        return {200, bottom + 200};
    }

    void Click(FbdPoint point) {
        // Centring scrolls the view, so it has to come before ToDevice, whose result depends on
        // the scroll position. The event goes to the viewport, the widget that receives the mouse
        // in a scroll area.
        view_->CenterOnPoint(point);
        QTest::mouseClick(view_->viewport(), Qt::LeftButton, Qt::NoModifier, view_->ToDevice(point));
    }

    // The command as its toolbar button runs it: the button must be enabled by what the clicks before selected.
    void Run(std::uint32_t command) {
        QAction* action = app_.GetMainFrame()->GetCommand(command);
        // This ASSERT and the next return from Run alone; the calling test continues and notices
        // the failure when its element is missing.
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled()) << command;
        action->trigger();
    }

    // A press at one point and a release at the other, with the pointer moved between them, both in view.
    void Drag(FbdPoint from, FbdPoint to) {
        // Centring on the middle keeps both ends in view as long as the drag is shorter than the
        // viewport. Nothing may scroll after this, or the device points of press and release would
        // no longer match the scheme.
        view_->CenterOnPoint({(from.x + to.x) / 2, (from.y + to.y) / 2});
        QWidget* port = view_->viewport();
        // Over the handle first, from elsewhere: a move to where the pointer already is reaches nobody.
        QTest::mouseMove(port, view_->ToDevice(to));
        QTest::mouseMove(port, view_->ToDevice(from));
        QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, view_->ToDevice(from));
        QTest::mouseMove(port, view_->ToDevice({(from.x + to.x) / 2, (from.y + to.y) / 2}));
        QTest::mouseMove(port, view_->ToDevice(to));
        QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, view_->ToDevice(to));
    }

    void DoubleClick(FbdPoint point) {
        view_->CenterOnPoint(point);
        // mouseDClick sends the first press and release itself, so no separate click is needed
        // before it.
        QTest::mouseDClick(view_->viewport(), Qt::LeftButton, Qt::NoModifier, view_->ToDevice(point));
    }

    // A loop block with a data array "Д1" of the numbers 3, 4, 5, made through the view.
    void PlaceLoopWithArray() {
        // Counted before the command, as Placed compares against it.
        const std::size_t loops = OfKind(FbdSequenceOpKind).size();
        // A fixed zoom keeps the clicks and the drag below independent of the zoom the view opened
        // with.
        view_->SetZoom(1);
        Run(CommandId::ForBlock);
        Click(FreePlace());
        loop_ = Placed(FbdSequenceOpKind, loops);
        ASSERT_NE(loop_, nullptr) << "the click puts a loop block down";
        EXPECT_TRUE(loop_->IsSelected());
        // A new loop block is small: its corner is dragged out to make room for what goes inside.
        const FbdRect small = loop_->GetRect();
        // The target is measured from the top left corner, so the block becomes 300 wide whatever
        // its first size was. The points given to Inside later, up to 290, rely on this.
        Drag({small.right, small.bottom}, {small.left + 300, small.top + 300});
        ASSERT_EQ(loop_->GetRect().right - loop_->GetRect().left, 300);

        // Registered before the command and the click, so that the answer is waiting whenever the
        // dialog appears.
        OnNextModal<CNewDA>([](CNewDA& dialog) {
            TypeText(dialog.GetEdit(), "Д1");
            dialog.GetCreateButton()->click();
        });
        const std::size_t arrays = OfKind(FbdDataArrayKind).size();
        Run(CommandId::DataArray);
        Click(Inside(20, 40));

        // The cast is sound because Placed looks at elements of this kind alone; a null result
        // passes through it unchanged.
        array_ = static_cast<CFBDElemDataArray*>(Placed(FbdDataArrayKind, arrays));
        ASSERT_NE(array_, nullptr) << "the click inside the loop puts the data array down";
        EXPECT_EQ(array_->GetName(), "Д1");
        // The owner is stored as a kind and an id together, the same pair by which elements are
        // looked up in the document.
        EXPECT_EQ(array_->GetOwnerKind(), FbdSequenceOpKind);
        EXPECT_EQ(array_->GetOwnerId(), loop_->GetId());
    }

    // The entries of the array shown replaced by the intermediate numbers, in the list's order.
    static void TakeOver(CDADlg& dialog, std::initializer_list<int> numbers) {
        // Emptying the list first makes the result exactly the given numbers, since taking over
        // adds to what is there.
        dialog.GetEntryList()->selectAll();
        dialog.GetButton("remove")->click();
        dialog.GetKindList()->setCurrentText("Промежуточная целая");
        ui::CListCtrlEx* variables = dialog.GetVariableList();
        variables->clearSelection();
        for (const int number : numbers)
            variables->topLevelItem(number - 1)->setSelected(true);
        // NoUpdate keeps the selection just made. The first number is read here, so the list of
        // numbers must not be empty.
        variables->setCurrentItem(variables->topLevelItem(*numbers.begin() - 1), 0, QItemSelectionModel::NoUpdate);
        dialog.GetButton("takeOver")->click();
    }

    // A point of the loop block, from its top left corner.
    FbdPoint Inside(std::int32_t dx, std::int32_t dy) const {
        // Worked out from the block's present rectangle, so the offsets still hold after it has
        // been resized.
        return {loop_->GetRect().left + dx, loop_->GetRect().top + dy};
    }

    // These pointers do not own anything: the elements belong to the document's scheme. They start
    // as null, which is how a test sees that PlaceLoopWithArray stopped early.
    FbdProjectDocument* document_ = nullptr;
    CFBDEditorView* view_ = nullptr;
    CFBDElement* loop_ = nullptr;
    CFBDElemDataArray* array_ = nullptr;
};

TEST_F(DataArrayElementsTest, TheChosenDataArrayVariablesArePlacedOnePerClickWithTheirCaptions) {
    PlaceLoopWithArray();
    ASSERT_NE(array_, nullptr);
    // Ten units from the far corner lies the loop itself and none of its children, so this selects
    // the loop instead of the array just placed.
    Click(Inside(290, 290));

    OnNextModal<CDlgVariableDA>([](CDlgVariableDA& picker) {
        EXPECT_EQ(picker.GetDataArrayList()->currentText(), "Д1");
        picker.GetKindList()->setCurrentIndex(1);
        ASSERT_EQ(picker.GetShownPage(), picker.GetDbPage());
        VariablePageList* list = picker.GetDbPage()->GetList();
        // Attribute 4 is the row SetUp registered. It is looked up by its number in the first
        // column, so its place in the list does not matter.
        const QList<QTreeWidgetItem*> setpoint = list->findItems("4", Qt::MatchExactly, 0);
        ASSERT_EQ(setpoint.size(), 1);
        list->setCurrentItem(setpoint.front());
        picker.accept();
    });
    const std::size_t before = OfKind(FbdVariableDAKind).size();
    Run(CommandId::DataArrayVariables);
    Click(Inside(20, 120));
    auto* setpoint = static_cast<CFBDElemVariableDA*>(Placed(FbdVariableDAKind, before));
    ASSERT_NE(setpoint, nullptr) << "the click puts the chosen variable down";
    std::string caption;
    ASSERT_TRUE(setpoint->GetText(caption));
    // The caption puts the array's name in brackets after the kind and adds the attribute number
    // at the end. The intermediate flag below has no attribute and ends at the bracket.
    EXPECT_EQ(caption, "АВ[Д1].а4");
    // The variable belongs to the loop, not to the array whose name it shows.
    EXPECT_EQ(setpoint->GetOwnerId(), loop_->GetId());
    EXPECT_EQ(setpoint->GetParameters().valueType, FbdReal32);

    OnNextModal<CDlgVariableDA>([](CDlgVariableDA& picker) {
        picker.GetKindList()->setCurrentText("Промежуточная логическая");
        picker.accept();
    });
    // The loop is selected once more before the second command, as it was before the first.
    Click(Inside(290, 290));
    Run(CommandId::DataArrayVariables);
    Click(Inside(20, 200));
    // The first variable is counted too, hence before + 1. The offsets 40, 120 and 200 keep the
    // array and both variables apart.
    auto* flag = static_cast<CFBDElemVariableDA*>(Placed(FbdVariableDAKind, before + 1));
    ASSERT_NE(flag, nullptr);
    ASSERT_TRUE(flag->GetText(caption));
    EXPECT_EQ(caption, "ПЛ[Д1]");
    EXPECT_EQ(flag->GetParameters().valueType, FbdLogical);
}

TEST_F(DataArrayElementsTest, ADoubleClickedDataArrayVariableTakesTheNewChoiceAsOneUndoStep) {
    PlaceLoopWithArray();
    ASSERT_NE(array_, nullptr);
    Click(Inside(290, 290));
    OnNextModal<CDlgVariableDA>([](CDlgVariableDA& picker) {
        picker.GetKindList()->setCurrentText("Промежуточная логическая");
        picker.accept();
    });
    const std::size_t variables = OfKind(FbdVariableDAKind).size();
    Run(CommandId::DataArrayVariables);
    Click(Inside(20, 120));
    auto* variable = static_cast<CFBDElemVariableDA*>(Placed(FbdVariableDAKind, variables));
    ASSERT_NE(variable, nullptr);
    // A copy, because the element's own parameters change with the edit.
    const CFBDElemVariableDA::Parameters before = variable->GetParameters();

    bool startedOnIt = false;
    // The start value is noted inside the callback and checked after the double click, as the
    // picker no longer exists then.
    OnNextModal<CDlgVariableDA>([&](CDlgVariableDA& picker) {
        startedOnIt = picker.GetKindList()->currentText() == "Промежуточная логическая";
        picker.GetKindList()->setCurrentText("Промежуточная вещественная");
        picker.accept();
    });
    DoubleClick({variable->GetRect().left + 5, variable->GetRect().top + 5});
    EXPECT_TRUE(startedOnIt) << "the picker starts on what the element holds";
    EXPECT_EQ(document_->GetSchemeBuilder()->GetUndoCaption(),
              "Редактирование свойств элемента \"Переменная массива данных\".");
    std::string caption;
    ASSERT_TRUE(variable->GetText(caption));
    EXPECT_EQ(caption, "ПВ[Д1]");
    EXPECT_EQ(variable->GetParameters().valueType, FbdReal32);

    // One Ctrl+Z must bring back both the variable type and the value type, which shows that the
    // edit was recorded as a single step.
    QTest::keyClick(view_, Qt::Key_Z, Qt::ControlModifier);
    auto* restored = static_cast<CFBDElemVariableDA*>(document_->FindElement(FbdVariableDAKind, variable->GetId()));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->GetParameters().variableType, before.variableType);
    EXPECT_EQ(restored->GetParameters().valueType, before.valueType);
}

TEST_F(DataArrayElementsTest, TheNumbersOfTheDataArrayAreEditedFromItAndFromItsLoop) {
    PlaceLoopWithArray();
    ASSERT_NE(array_, nullptr);
    const std::int32_t id = array_->GetId();
    // The objects may be rebuilt by an undo: the array is looked up by its id, and clicked where it stays.
    const FbdPoint onArray{array_->GetRect().left + 5, array_->GetRect().top + 5};
    // Looks the array up afresh on each call. A missing array gives an empty list, so a comparison
    // fails instead of reading through a null pointer.
    const auto numbersOf = [this, id] {
        std::vector<std::int32_t> numbers;
        if (const auto* array = static_cast<CFBDElemDataArray*>(document_->FindElement(FbdDataArrayKind, id))) {
            for (const CFBDElemDataArray::Entry& entry : array->GetEntries())
                numbers.push_back(entry.variableNumber);
        }
        return numbers;
    };
    // The numbers a new array starts with are not assumed but kept for comparison after the undos.
    const std::vector<std::int32_t> created = numbersOf();
    const auto nameOf = [this, id] {
        const CFBDElement* array = document_->FindElement(FbdDataArrayKind, id);
        return array != nullptr ? static_cast<const CFBDElemDataArray*>(array)->GetName() : std::string();
    };

    // The array's own dialog: two intermediate numbers taken over with an interval between them.
    OnNextModal<CDADlg>([](CDADlg& dialog) {
        EXPECT_EQ(dialog.GetArrayList()->currentText(), "Д1");
        TakeOver(dialog, {3, 6});
        ui::CListCtrlEx* entries = dialog.GetEntryList();
        // The interval goes in after the current row, between 3 and 6, and the document then holds
        // the expanded 3, 4, 5, 6.
        entries->setCurrentItem(entries->topLevelItem(0));
        dialog.GetButton("interval")->click();
        dialog.accept();
    });
    DoubleClick(onArray);
    EXPECT_EQ(numbersOf(), (std::vector<std::int32_t>{3, 4, 5, 6}));
    EXPECT_EQ(document_->GetSchemeBuilder()->GetUndoCaption(), "Редактирование свойств элемента \"Массив данных\".");

    // The loop's dialog lists its arrays; the one here is renamed and given other numbers.
    OnNextModal<CDADlg>([](CDADlg& dialog) {
        EXPECT_EQ(dialog.GetArrayList()->count(), 1);
        // Registered while the numbering dialog is already open, so it answers the rename dialog
        // that the next click raises on top of it.
        OnNextModal<CDADlgRename>([](CDADlgRename& rename) {
            rename.GetEdit()->setText("Насосы");
            rename.accept();
        });
        dialog.GetButton("rename")->click();
        TakeOver(dialog, {7, 9});
        dialog.accept();
    });
    // With a block of 300 this is Inside(290, 290), a spot on the loop away from the array, so the
    // loop's dialog opens.
    DoubleClick(Inside(loop_->GetRect().right - loop_->GetRect().left - 10,
                       loop_->GetRect().bottom - loop_->GetRect().top - 10));
    EXPECT_EQ(numbersOf(), (std::vector<std::int32_t>{7, 9}));
    EXPECT_EQ(nameOf(), "Насосы");

    // One undo each.
    QTest::keyClick(view_, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(numbersOf(), (std::vector<std::int32_t>{3, 4, 5, 6}));
    EXPECT_EQ(nameOf(), "Д1");
    QTest::keyClick(view_, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(numbersOf(), created);

    // Cancelled, nothing changes and no step is added.
    const std::string step = document_->GetSchemeBuilder()->GetUndoCaption();
    OnNextModal<CDADlg>([](CDADlg& dialog) {
        // The list is really changed before reject(), which shows that edits stay in the dialog
        // until it is accepted.
        TakeOver(dialog, {1});
        dialog.reject();
    });
    DoubleClick(onArray);
    EXPECT_EQ(numbersOf(), created);
    EXPECT_EQ(document_->GetSchemeBuilder()->GetUndoCaption(), step);
}

TEST_F(DataArrayElementsTest, TheNumberingDialogListsTheVariablesOfTheControllersDatabase) {
    PlaceLoopWithArray();
    ASSERT_NE(array_, nullptr);
    // Reads the same database directly, so the expected rows come from its content and not from
    // numbers written here.
    debugging::ServerByDDEContr expected;
    expected.Open(ControllerDatabase);
    expected.SelectGroup(0x20003);
    // Without at least one variable the comparison of the first rows would have nothing to read.
    ASSERT_GT(expected.GetCount(), 0);
    std::vector<std::string> first;
    int rows = 0;
    OnNextModal<CDADlg>([&](CDADlg& dialog) {
        dialog.GetKindList()->setCurrentText("Входная дискретная");
        ui::CListCtrlEx* variables = dialog.GetVariableList();
        rows = variables->topLevelItemCount();
        // With an empty list topLevelItem(0) would be null. Skipping it lets the count check below
        // report the failure.
        if (rows > 0) {
            for (int column = 0; column < 2; ++column)
                first.push_back(variables->topLevelItem(0)->text(column).toStdString());
        }
        dialog.reject();
    });
    DoubleClick({array_->GetRect().left + 5, array_->GetRect().top + 5});
    EXPECT_EQ(rows, expected.GetCount());
    // A variable without a position is expected as an empty cell.
    EXPECT_EQ(first,
              (std::vector<std::string>{std::to_string(expected.GetNumber(0)), expected.GetPosition(0).value_or("")}));
}

// The project's arrays stand beside the scheme's in both dialogs of data arrays, as in the variable picker.
TEST_F(DataArrayElementsTest, TheProjectsArraysAreOfferedInTheDataArrayDialogs) {
    PlaceLoopWithArray();
    ASSERT_NE(array_, nullptr);
    Click(Inside(290, 290));
    QStringList offered;
    OnNextModal<CDlgVariableDA>([&offered](CDlgVariableDA& picker) {
        picker.GetKindList()->setCurrentText("Массивы глобальных переменных");
        ASSERT_EQ(picker.GetShownPage(), picker.GetArrayPage());
        VariablePageList* list = picker.GetArrayPage()->GetList();
        // The name and the third column are joined, giving "Насосы 4". The 4 agrees with the four
        // variables the numbering dialog lists for this array further down.
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            offered << list->topLevelItem(row)->text(0) + " " + list->topLevelItem(row)->text(2);
        if (!offered.isEmpty())
            list->setCurrentItem(list->topLevelItem(0));
        picker.accept();
    });
    const std::size_t before = OfKind(FbdVariableDAKind).size();
    Run(CommandId::DataArrayVariables);
    // Can be checked before the click because the picker opens and closes within the command
    // itself.
    EXPECT_EQ(offered, QStringList{"Насосы 4"});
    Click(Inside(20, 120));
    auto* pumps = static_cast<CFBDElemVariableDA*>(Placed(FbdVariableDAKind, before));
    ASSERT_NE(pumps, nullptr) << "the click puts the chosen array down";
    EXPECT_EQ(pumps->GetParameters().variableName, "Насосы");

    QStringList kinds;
    OnNextModal<CDADlg>([&kinds](CDADlg& dialog) {
        // The kinds before index 8 are not arrays; the names of arrays follow them in the list.
        for (int index = 8; index < dialog.GetKindList()->count(); ++index)
            kinds << dialog.GetKindList()->itemText(index);
        dialog.GetKindList()->setCurrentText("Насосы");
        EXPECT_EQ(dialog.GetVariableList()->topLevelItemCount(), 4);
        dialog.reject();
    });
    DoubleClick({array_->GetRect().left + 5, array_->GetRect().top + 5});
    // Fatal, since front() on an empty list is undefined.
    ASSERT_FALSE(kinds.isEmpty());
    EXPECT_EQ(kinds.front(), "Насосы") << "the project's arrays, then the scheme's";
}

TEST_F(DataArrayElementsTest, TheToolbarFollowsWhatTheClicksSelect) {
    PlaceLoopWithArray();
    ASSERT_NE(array_, nullptr);
    QAction* remove = app_.GetMainFrame()->GetCommand(CommandId::EditDelete);
    QAction* dataArray = app_.GetMainFrame()->GetCommand(CommandId::DataArray);
    ASSERT_NE(remove, nullptr);
    ASSERT_NE(dataArray, nullptr);
    Click(Inside(290, 290));
    EXPECT_TRUE(remove->isEnabled());
    EXPECT_TRUE(dataArray->isEnabled());
    // To the right of the block the scheme is empty, and a click there clears the selection.
    Click({loop_->GetRect().right + 100, loop_->GetRect().top});
    EXPECT_FALSE(remove->isEnabled()) << "nothing is selected";
    EXPECT_FALSE(dataArray->isEnabled());
    // Selecting the loop again has to enable the command once more, so the state follows each
    // change of selection and is not set just once.
    Click(Inside(290, 290));
    EXPECT_TRUE(remove->isEnabled());
}

// A loop picked by the context menu is the target of the data array placed next, as one picked by a click is.
TEST_F(DataArrayElementsTest, ALoopPickedByTheContextMenuTakesTheDataArray) {
    PlaceLoopWithArray();
    ASSERT_NE(array_, nullptr);
    // Takes the selection off the loop, so that the check after the menu can pass only if the menu
    // selected it.
    Click({loop_->GetRect().right + 100, loop_->GetRect().top});
    ASSERT_FALSE(loop_->IsSelected());
    const FbdPoint onLoop = Inside(290, 290);
    view_->CenterOnPoint(onLoop);
    // Queued before the event is sent, because the menu holds up sendEvent until it closes. The
    // timer fires in the menu's own event loop and closes it; without it the test would wait for a
    // user.
    QTimer::singleShot(0, [] {
        if (QWidget* menu = QApplication::activePopupWidget())
            menu->close();
    });
    // The event needs the point twice, in the viewport's coordinates and in those of the screen.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, view_->ToDevice(onLoop),
                                view_->viewport()->mapToGlobal(view_->ToDevice(onLoop)));
    QApplication::sendEvent(view_->viewport(), &menuEvent);
    ASSERT_TRUE(loop_->IsSelected());

    OnNextModal<CNewDA>([](CNewDA& dialog) {
        TypeText(dialog.GetEdit(), "Д2");
        dialog.GetCreateButton()->click();
    });
    const std::size_t arrays = OfKind(FbdDataArrayKind).size();
    Run(CommandId::DataArray);
    // To the right of the first array, which was placed at offset 20, so the click meets the loop
    // and not that array.
    Click(Inside(150, 40));
    const auto* placed = static_cast<CFBDElemDataArray*>(Placed(FbdDataArrayKind, arrays));
    ASSERT_NE(placed, nullptr) << "the click inside the loop puts the data array down";
    EXPECT_EQ(placed->GetName(), "Д2");
    EXPECT_EQ(placed->GetOwnerId(), loop_->GetId());
}

TEST_F(DataArrayElementsTest, ALoopWithoutDataArraysOpensNoNumberingDialog) {
    const std::size_t loops = OfKind(FbdSequenceOpKind).size();
    // Goes straight to the view, so the state of the toolbar button plays no part here.
    view_->OnCommand(CommandId::ForBlock);
    const FbdPoint place = FreePlace();
    Click(place);
    CFBDElement* loop = Placed(FbdSequenceOpKind, loops);
    ASSERT_NE(loop, nullptr);
    const std::string step = document_->GetSchemeBuilder()->GetUndoCaption();
    // The loop keeps its small first size in this test, so the point is measured from its top left
    // corner and not from the far one.
    DoubleClick({loop->GetRect().left + 30, loop->GetRect().top + 30});
    // Fatal, because the next check reads the first message. No answer is registered for a dialog,
    // as none is expected to open.
    ASSERT_EQ(messages_.shown.size(), 1U);
    EXPECT_EQ(messages_.shown[0].text, "Данный блок 'ДЛЯ' не содержит ни одного массива данных");
    EXPECT_EQ(document_->GetSchemeBuilder()->GetUndoCaption(), step);
}

} // namespace

} // namespace studio::testing
