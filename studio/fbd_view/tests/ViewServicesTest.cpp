/*
 * Checks where the view scrolls, which position text it holds for a variable, and which text a
 * name drag carries. The scroll tests move the view and compare its scroll position with
 * arithmetic on the viewport's size. The position tests fill the host's maps and flags first, then
 * switch the option on or refresh, and read the texts after that. The drag test needs no view and
 * passes elements built on their own to NameDragText.
 */
#include "ViewFixture.h"
#include "studio/fbd_model/CFBDElemComment.h"
#include "studio/fbd_model/CFBDElemConstant.h"
#include "studio/fbd_model/CFBDElemFunction.h"
#include "studio/fbd_view/FbdNameDrag.h"

namespace studio::testing {
namespace {

using ViewServicesTest = ViewFixture;

TEST_F(ViewServicesTest, CentreOnAPointPutsItInTheMiddleOfTheWindow) {
    view.CenterOnPoint({1000, 2000});
    EXPECT_EQ(view.GetScrollPosition(), QPoint(1000 - Client().width() / 2, 2000 - Client().height() / 2));
    // Zoom 6 doubles the scale, so the point 1000, 2000 lies at pixel 2000, 4000 before half the
    // window is taken off.
    view.SetZoom(6);
    view.CenterOnPoint({1000, 2000});
    EXPECT_EQ(view.GetScrollPosition(), QPoint(2000 - Client().width() / 2, 4000 - Client().height() / 2));
    // At the doubled scale this point is at pixel 20, 20, and taking off half the window would
    // give a negative scroll position.
    view.CenterOnPoint({10, 10});
    EXPECT_EQ(view.GetScrollPosition(), QPoint(0, 0)) << "clamped near the origin";
}

TEST_F(ViewServicesTest, AnElementWhollyInsideTheWindowDoesNotScrollEvenAtItsEdges) {
    // With the view scrolled to 500, 800, these are the window's right and bottom edges in scheme
    // coordinates.
    const int right = 500 + Client().width();
    const int bottom = 800 + Client().height();
    int32_t id = 1;
    // The cases are one element well inside, one touching the right edge, one in the bottom left
    // corner and one in the top left corner.
    for (const FbdRect rect : {FbdRect{700, 1000, 790, 1020}, FbdRect{right - 90, 1000, right, 1020},
                               FbdRect{500, bottom - 20, 590, bottom}, FbdRect{500, 800, 590, 820}}) {
        // Each case starts from the same scroll position, so an earlier one cannot affect its
        // result.
        view.ScrollToPosition({500, 800});
        view.EnsureElementVisible(AddVariable(id++, rect));
        EXPECT_EQ(view.GetScrollPosition(), QPoint(500, 800)) << rect.left << ',' << rect.top;
    }
}

TEST_F(ViewServicesTest, AnElementOutsideOrPartlyOutsideScrollsToBringItIn) {
    struct Case {
        const char* where;
        FbdRect rect;
    };
    const int right = 500 + Client().width();
    // The last case has 60 units inside the window and 30 beyond it, so being partly visible is
    // not enough.
    const Case cases[] = {
        {"far below", {3000, 5000, 3090, 5020}},
        {"above", {600, 300, 690, 320}},
        {"across the right edge", {right - 60, 1000, right + 30, 1020}},
    };
    int32_t id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        view.ScrollToPosition({500, 800});
        const CFBDElemVariable& element = AddVariable(id++, c.rect);
        view.EnsureElementVisible(element);
        // The elements are 90 by 20, so this is the top left corner less a margin of 50: the one
        // at 3000, 5000 scrolls to 2950, 4950. Both axes move even when only one was outside, as
        // in the case across the right edge.
        EXPECT_EQ(view.GetScrollPosition(), QPoint(c.rect.right - 90 - 50, c.rect.bottom - 20 - 50));
        const FbdRect area = view.GetVisibleArea();
        EXPECT_TRUE(area.Intersects(c.rect));
    }
}

TEST_F(ViewServicesTest, EnsureVisibleWorksInPixelsOfTheZoom) {
    view.SetZoom(1);
    const CFBDElemVariable& element = AddVariable(1, {4000, 8000, 4090, 8020});
    view.EnsureElementVisible(element);
    // Zoom 1 halves the scale, putting the right and bottom edges at 2045 and 4010. The 90 by 20
    // size and the margin of 50 are taken off unscaled, as 140 and 70, which gives 1905, 3940.
    EXPECT_EQ(view.GetScrollPosition(), QPoint(2045 - 140, 4010 - 70));
}

CFBDElemVariable::Parameters DbVariable(int32_t type, int32_t number, int32_t pattern = 1) {
    CFBDElemVariable::Parameters parameters;
    parameters.pattern = pattern;
    parameters.variableType = type;
    parameters.variableNumber = number;
    parameters.valueType = 1;
    return parameters;
}

TEST_F(ViewServicesTest, PositionsComeFromTheDatabaseListsAndAnUnknownNumberShowsAQuestionMark) {
    const CFBDElement& known = AddVariable(1, {100, 100, 190, 120}, DbVariable(1, 5));
    const CFBDElement& unknown = AddVariable(2, {100, 200, 190, 220}, DbVariable(2, 7));
    const CFBDElement& local = AddVariable(3, {100, 300, 190, 320}, Named());
    const CFBDElement& otherTable = AddVariable(4, {100, 400, 190, 420}, DbVariable(6, 5));
    host.listPositions[{1, 5}] = "Щит 3, клемма 12";
    // The second list has an entry for number 8 while the variable has number 7, so a match on the
    // type alone would show up as a wrong text.
    host.listPositions[{2, 8}] = "Щит 1";

    view.RefreshVariablePositions();
    EXPECT_TRUE(view.GetPositionTexts().empty()) << "the option is off";
    // Switching the option on fills the texts by itself, with no further refresh call.
    view.SetDisplayOptions(FbdDisplayOption::DbPositions);
    const FbdPositionTexts& texts = view.GetPositionTexts();
    EXPECT_EQ(texts.at(&known), "Щит 3, клемма 12");
    EXPECT_EQ(texts.at(&unknown), "?");
    EXPECT_FALSE(texts.contains(&local));
    EXPECT_FALSE(texts.contains(&otherTable)) << "only the tables 1 to 5 have lists";
    view.SetDisplayOptions(0);
    EXPECT_TRUE(view.GetPositionTexts().empty());
}

TEST_F(ViewServicesTest, WhileDebuggingAControllerRemotelyTheDebuggerNamesThePositions) {
    const CFBDElement& known = AddVariable(1, {100, 100, 190, 120}, DbVariable(1, 5));
    const CFBDElement& silent = AddVariable(2, {100, 200, 190, 220}, DbVariable(3, 9));
    // Pattern 2 is what sets this variable apart: its type is the same as that of the first one,
    // which does get a text.
    const CFBDElement& server = AddVariable(3, {100, 300, 190, 320}, DbVariable(1, 6, 2));
    host.debuggerPositions[{1, 5}] = "A0.3";
    // The same variable has a different text in each source, so the result tells which one was
    // read.
    host.listPositions[{1, 5}] = "from the list";
    host.ideMode = IdeModeDebug;
    host.controller = true;
    host.remote = true;
    view.SetDisplayOptions(FbdDisplayOption::DbPositions);
    const FbdPositionTexts& texts = view.GetPositionTexts();
    EXPECT_EQ(texts.at(&known), "A0.3");
    EXPECT_EQ(texts.at(&silent), "?") << "an empty answer";
    EXPECT_FALSE(texts.contains(&server)) << "the debugger answers for database variables only";

    // Changing the host's flag is followed by an explicit refresh, which looks the texts up again;
    // the option stays on throughout.
    host.remote = false;
    view.RefreshVariablePositions();
    EXPECT_EQ(view.GetPositionTexts().at(&known), "from the list") << "debugging locally reads the lists";
}

TEST_F(ViewServicesTest, PositionTextsArePaintedAboveTheirVariables) {
    AddVariable(1, {100, 100, 190, 120}, DbVariable(1, 5));
    host.listPositions[{1, 5}] = "ЩИТ";
    const QImage before = Picture();
    view.SetDisplayOptions(FbdDisplayOption::DbPositions);
    const QImage after = Picture();
    int changed = 0;
    // The variable's top is at 100, so the 14 rows from 86 to 99 across its width are where the
    // text should appear.
    for (int y = 86; y < 100; ++y) {
        for (int x = 100; x < 190; ++x)
            changed += before.pixel(x, y) != after.pixel(x, y);
    }
    // The number of changed pixels depends on the font, so the test asks only for clearly more
    // than a few.
    EXPECT_GT(changed, 10);
}

TEST(NameDrag, WhileDebuggingNamesOfVariablesConstantsAndArraysAreDraggedAndNothingElse) {
    const auto& style = CFBDDefaultData::GetInstance().GetSchemeProperties();
    CFBDElemVariable::Parameters named;
    named.pattern = 3;
    named.name = "уровень";
    const auto variable = CFBDElemVariable::CreateNew(style, named);
    const auto dbVariable = CFBDElemVariable::CreateNew(style, DbVariable(1, 12));
    CFBDElemConstant::Parameters limit;
    limit.text = "ПРЕДЕЛ";
    const auto constant = CFBDElemConstant::CreateNew(style, limit);
    const auto comment = CFBDElemComment::CreateNew(style, "пояснение");
    FunctionCallTemplate call;
    call.FunctionName = "И";
    const auto function = CFBDElemFunction::CreateNew(style, call);

    struct Case {
        const CFBDElement* element;
        std::optional<std::string> debugging;
    };
    // A database variable has no name set here, so its text is made of a prefix and its number:
    // type 1 and number 12 give ВА12. An empty optional means there is nothing to drag.
    const Case cases[] = {
        {variable.get(), "уровень"},   {dbVariable.get(), "ВА12"},     {constant.get(), "ПРЕДЕЛ"},
        {comment.get(), std::nullopt}, {function.get(), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element->GetKind());
        EXPECT_EQ(NameDragText(*c.element, IdeModeDebug), c.debugging);
        EXPECT_EQ(NameDragText(*c.element, IdeModeEdit), std::nullopt);
    }
}

} // namespace
} // namespace studio::testing
