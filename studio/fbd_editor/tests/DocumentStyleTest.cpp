/*
 * Checks how style changes reach the selected elements, the lines and the scheme's defaults. A
 * test writes elements with known looks, opens the scheme, selects, fills an FbdSchemeStyle with
 * just the values to change, and applies it to the selection or to the defaults. Values are keyed
 * by item number, with separate items for an element and its contacts, and a value left unset
 * means no change. Several tests undo and redo before looking, so that they see what the rows kept
 * and not merely what the live objects show.
 */
#include "studio/fbd_editor/tests/EditFixture.h"
#include "studio/fbd_model/CFBDTextElement.h"

namespace studio::testing {
namespace {

using namespace fbdformat;

constexpr int32_t Red = Rgb(255, 0, 0);
constexpr int32_t Blue = Rgb(0, 0, 255);
constexpr int32_t Green = Rgb(0, 255, 0);

class DocumentStyleTest : public EditFixture {
protected:
    // The width is fixed at 1 so that elements made here differ in colour alone, and a later width
    // of 1 shows that nothing touched it.
    int32_t PutColoured(int32_t kind, FbdRect place, int32_t colour) {
        return Put(kind, place, {}, 0, FbdReal32, 0, [&](FbdRecord& record) {
            record.SetInt(FbdField::FBDLineColor, colour);
            record.SetInt(FbdField::FBDLineWidth, 1);
        });
    }

    void SelectOnly(std::initializer_list<CFBDElement*> elements) {
        // Select with true adds to what is selected, so the earlier selection has to go first.
        document->Selection().Clear();
        for (CFBDElement* element : elements)
            document->Selection().Select(element, true);
    }

    // Refers to the scheme's own record and not a copy, so each call sees the values as they stand
    // after the latest change or undo.
    const FbdRecord& Defaults() const { return Scheme().GetSchemeProperties(); }
};

// A value of -1 means that the kind has no such item: comments, data arrays and block orders have
// no contacts item, and connections have neither because they use the lines item.
TEST(StyleItemsTest, EachKindHasItsItems) {
    const struct {
        int32_t kind;
        int element;
        int contacts;
    } cases[] = {
        {FbdFunctionKind, 0, 1},     {FbdVariableKind, 2, 3},
        {FbdConstantKind, 4, 5},     {FbdCommentKind, 6, -1},
        {FbdExitKind, 7, 8},         {FbdBreakKind, 9, 10},
        {FbdMessageKind, 11, 12},    {FbdProcedureCallKind, 13, 14},
        {FbdSequenceOpKind, 15, 16}, {FbdDataArrayKind, 17, -1},
        {FbdVariableDAKind, 18, 19}, {FbdConditionalOpKind, 20, 21},
        {FbdBlockOrderKind, 22, -1}, {FbdExpressionKind, 25, 26},
        {FbdConnectionKind, -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ElementStyleItem(c.kind), c.element) << c.kind;
        EXPECT_EQ(ContactStyleItem(c.kind), c.contacts) << c.kind;
    }
    // The numbers have gaps: 23 belongs to no item and 27 lies past the last one, and both must
    // give null.
    EXPECT_EQ(FindStyleItem(23), nullptr);
    EXPECT_EQ(FindStyleItem(27), nullptr);
    EXPECT_EQ(FindStyleItem(LinesStyleItem)->kind, FbdConnectionKind);
    EXPECT_FALSE(FindStyleItem(15)->fill);
    EXPECT_TRUE(FindStyleItem(11)->nameFont && FindStyleItem(11)->textFont);
}

TEST_F(DocumentStyleTest, DifferingValuesShowTheMarkerAndStayUnlessChanged) {
    const int32_t red = PutColoured(FbdFunctionKind, {100, 100, 200, 200}, Red);
    const int32_t blue = PutColoured(FbdFunctionKind, {300, 100, 400, 200}, Blue);
    Open();
    SelectOnly({Element(FbdFunctionKind, red), Element(FbdFunctionKind, blue)});
    // Reading merges the selection: red and blue differ, so the colour becomes the marker, while
    // the shared line width 1 and width 100 are shown as they are.
    const FbdSchemeStyle shown = document->Styles().ReadSelectionStyle();
    ASSERT_TRUE(shown.items.contains(0));
    EXPECT_EQ(shown.items.at(0).lineColor, MixedColour);
    EXPECT_EQ(shown.items.at(0).lineWidth, 1);
    EXPECT_EQ(shown.items.at(0).width, 100);
    // Reading alone must not leave a step to undo.
    EXPECT_FALSE(Scheme().CanUndo());

    const struct {
        const char* what;
        std::optional<int32_t> changed;
        int32_t first;
        int32_t second;
    } cases[] = {
        {"left as it was", std::nullopt, Red, Blue},
        {"made green", Green, Green, Green},
    };
    // The passes build on each other: the first must leave red and blue in place, as the second
    // starts from the same scheme.
    for (const auto& c : cases) {
        // Selected again on each pass, because undo and redo empty the selection and may replace
        // the elements.
        SelectOnly({Element(FbdFunctionKind, red), Element(FbdFunctionKind, blue)});
        FbdSchemeStyle changes;
        if (c.changed)
            changes.items[0].lineColor = *c.changed;
        // With nothing changed the set is empty, yet applying still returns 1 and the undo caption
        // is set.
        ASSERT_EQ(document->Styles().ApplySelectionStyle(changes), 1) << c.what;
        EXPECT_EQ(Scheme().GetUndoCaption(), "Редактирование стилей.") << c.what;
        // What the rows keep: the undo and redo build the elements anew from them.
        document->Undo();
        document->Redo();
        EXPECT_EQ(Element(FbdFunctionKind, red)->GetLinePen().color, c.first) << c.what;
        EXPECT_EQ(Element(FbdFunctionKind, blue)->GetLinePen().color, c.second) << c.what;
        EXPECT_EQ(Element(FbdFunctionKind, red)->GetWidth(), 100) << c.what;
    }
}

TEST_F(DocumentStyleTest, TheLinesItemChangesOnlyTheLines) {
    const int32_t function = PutColoured(FbdFunctionKind, {300, 300, 400, 400}, Red);
    const int32_t a = Put(FbdVariableKind, {20, 100, 80, 120});
    const int32_t b = Put(FbdVariableKind, {200, 100, 260, 120});
    const int32_t c = Put(FbdVariableKind, {400, 100, 460, 120});
    Open();
    CFBDConnection* first = Connect(Element(FbdVariableKind, a), Element(FbdVariableKind, b));
    CFBDConnection* second = Connect(Element(FbdVariableKind, b), Element(FbdVariableKind, c));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The function is selected together with the lines so that a change to the lines item has a
    // chance to spill over to it.
    SelectOnly({Element(FbdFunctionKind, function)});
    document->Selection().SelectConnection(first, true);
    document->Selection().SelectConnection(second, true);
    FbdSchemeStyle changes;
    // Item 24 is the one for the lines, which neither the element nor the contacts lookup gives
    // for any kind in the table above.
    changes.items[24].lineWidth = 3;
    ASSERT_EQ(document->Styles().ApplySelectionStyle(changes), 1);
    document->Undo();
    document->Redo();
    // Both lines of the scheme were selected, so the whole map can be checked.
    for (const auto& [id, line] : Scheme().GetConnectionMap())
        EXPECT_EQ(line->GetPen().width, 3) << id;
    EXPECT_EQ(Element(FbdFunctionKind, function)->GetLinePen().width, 1);
    EXPECT_EQ(Element(FbdFunctionKind, function)->GetLinePen().color, Red);
}

TEST_F(DocumentStyleTest, RestoringAnItemGivesItsKindsDefaultsSizeIncluded) {
    const int32_t function = PutColoured(FbdFunctionKind, {100, 100, 400, 400}, Red);
    Open();
    // The defaults are set to differ from the element in each value checked: 120 by 80 against 300
    // by 300, blue against red, line width 2 against 1.
    FbdRecord& defaults = Scheme().GetSchemeProperties();
    defaults.SetFloat(FbdField::FBDFunctionWidth, 120.0F);
    defaults.SetFloat(FbdField::FBDFunctionHeight, 80.0F);
    defaults.SetInt(FbdField::FBDFunctionLineColor, Blue);
    defaults.SetInt(FbdField::FBDFunctionLineWidth, 2);
    defaults.SetInt(FbdField::FBDFunctionFillColor, Green);
    defaults.SetText(FbdField::FBDFunctionTextFont, "Arial");
    defaults.SetFloat(FbdField::FBDFunctionTextHeight, 14.0F);
    Scheme().SaveSchemeProperties();
    CFBDElement* element = Element(FbdFunctionKind, function);
    SelectOnly({element});
    FbdSchemeStyle changes;
    // A reset names the item only. The values come from the scheme's defaults for the element's
    // kind, and the look and the font are asked for separately.
    changes.styleReset.insert(0);
    changes.fontReset.insert(0);
    ASSERT_EQ(document->Styles().ApplySelectionStyle(changes), 1);
    document->Undo();
    document->Redo();
    // Fetched again because undo and redo may have built a new element, which would leave the
    // earlier pointer dangling.
    element = Element(FbdFunctionKind, function);
    EXPECT_EQ(element->GetLinePen().color, Defaults().GetInt(FbdField::FBDFunctionLineColor));
    EXPECT_EQ(element->GetLinePen().width, Defaults().GetInt(FbdField::FBDFunctionLineWidth));
    EXPECT_EQ(element->GetFill().color, Defaults().GetInt(FbdField::FBDFunctionFillColor));
    // The checks above would also pass if the default and the element were wrong in the same way,
    // so the expected colour is pinned here too.
    EXPECT_EQ(element->GetLinePen().color, Blue);
    EXPECT_EQ(element->GetWidth(), 120);
    EXPECT_EQ(element->GetHeight(), 80);
    const FbdFont& font = static_cast<const CFBDTextElement*>(element)->GetTextFont();
    EXPECT_EQ(font.face, "Arial");
    EXPECT_EQ(font.height, 14);
}

TEST_F(DocumentStyleTest, TheUseAsDefaultBoxMakesTheElementsLookTheDefault) {
    const int32_t function = PutColoured(FbdFunctionKind, {100, 100, 200, 200}, Red);
    Open();
    SelectOnly({Element(FbdFunctionKind, function)});
    FbdSchemeStyle changes;
    changes.items[0].lineColor = Green;
    changes.styleAsDefault = true;
    ASSERT_EQ(document->Styles().ApplySelectionStyle(changes), 1);
    EXPECT_EQ(Defaults().GetInt(FbdField::FBDFunctionLineColor), Green);
    // The width was not among the changes, yet it becomes the default: the element's whole look is
    // taken, not just what was edited.
    EXPECT_EQ(Defaults().GetFloat(FbdField::FBDFunctionWidth), 100.0F);
}

TEST_F(DocumentStyleTest, TheStyleSheetLeavesSavingToTheUser) {
    const int32_t function = PutColoured(FbdFunctionKind, {100, 100, 200, 200}, Red);
    Open();
    SelectOnly({Element(FbdFunctionKind, function)});
    document->Styles().ReadSelectionStyle();
    EXPECT_FALSE(Scheme().CanUndo());
    EXPECT_FALSE(document->IsModified());
    FbdSchemeStyle changes;
    changes.items[0].lineColor = Green;
    ASSERT_EQ(document->Styles().ApplySelectionStyle(changes), 1);
    EXPECT_TRUE(document->IsModified());
    // A second document reads the file at the same path. It still finds red, which shows that
    // applying changed the open scheme without writing the file.
    auto other = MakeDocument();
    ASSERT_TRUE(other->Open(Path(), false));
    EXPECT_EQ(other->FindElement(FbdFunctionKind, function)->GetLinePen().color, Red);
}

TEST_F(DocumentStyleTest, TheDefaultStyleChangesOnlyWhatWasChanged) {
    const int32_t procedure = Put(FbdProcedureCallKind, {100, 100, 200, 200});
    Open();
    // The starting values are noted before the change, since the defaults are read from the live
    // record afterwards.
    const float procedureHeight = Defaults().GetFloat(FbdField::FBDProcedureCallTextHeight);
    const int32_t elementHeight =
        static_cast<const CFBDTextElement*>(Element(FbdProcedureCallKind, procedure))->GetTextFont().height;
    const int32_t expressionLine = Defaults().GetInt(FbdField::FBDExpressionLineColor);
    const int32_t functionHeight = ToSchemeUnits(Defaults().GetFloat(FbdField::FBDFunctionTextHeight));
    // If the defaults already held the new values, the checks below would prove nothing.
    ASSERT_NE(procedureHeight, 12.0F);
    ASSERT_NE(expressionLine, Green);

    const FbdSchemeStyle shown = document->Styles().ReadDefaultStyle();
    // Item 26 is the contacts item of expressions and reads its own field, apart from the
    // element's item 25.
    EXPECT_EQ(shown.items.at(26).lineColor, Defaults().GetInt(FbdField::FBDExpressionContLineColor));
    // Absent values mark what the default style doesn't offer: no size for functions, and no fill
    // for loops or their contacts.
    EXPECT_FALSE(shown.items.at(0).width);
    EXPECT_FALSE(shown.items.at(15).fillColor);
    EXPECT_FALSE(shown.items.at(16).fillColor);
    EXPECT_TRUE(shown.items.at(17).fillColor);
    // Only the low four bits of the stored style are shown.
    EXPECT_EQ(shown.textFonts.at(13).style, Defaults().GetInt(FbdField::FBDProcedureCallTextStyle) & 0xF);
    EXPECT_TRUE(shown.textFonts.contains(17));
    EXPECT_TRUE(shown.textFonts.contains(18));
    EXPECT_FALSE(shown.textFonts.contains(7));
    EXPECT_TRUE(shown.nameFonts.contains(7));

    FbdSchemeStyle changes;
    changes.textFonts[13].height = 12;
    changes.items[26].lineColor = Green;
    // Only the face is set, so the stored height of this font must survive, as checked further
    // down.
    changes.textFonts[0].face = "Courier New";
    ASSERT_EQ(document->Styles().ApplyDefaultStyle(changes), 1);
    EXPECT_EQ(Scheme().GetUndoCaption(), "Изменение стиля схемы");
    // Unlike a change to the selection, a change to the defaults leaves the document unmodified,
    // though it can be undone.
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(Defaults().GetFloat(FbdField::FBDProcedureCallTextHeight), 12.0F);
    EXPECT_EQ(Defaults().GetInt(FbdField::FBDExpressionContLineColor), Green);
    EXPECT_EQ(Defaults().GetInt(FbdField::FBDExpressionLineColor), expressionLine);
    EXPECT_EQ(Defaults().GetText(FbdField::FBDFunctionTextFont), "Courier New");
    // Compared in scheme units, so a fraction lost on the way through whole units doesn't count as
    // a change.
    EXPECT_EQ(ToSchemeUnits(Defaults().GetFloat(FbdField::FBDFunctionTextHeight)), functionHeight);
    // Elements already in the scheme keep their font when the default changes.
    EXPECT_EQ(static_cast<const CFBDTextElement*>(Element(FbdProcedureCallKind, procedure))->GetTextFont().height,
              elementHeight);
    document->Undo();
    EXPECT_EQ(Defaults().GetFloat(FbdField::FBDProcedureCallTextHeight), procedureHeight);
}

// The mask says which bits to take from the new style. From 0101 the mask 0011 clears the low two
// bits, leaving 0100, and the new 0010 is put in, which gives 0110; the bits outside the mask
// stay.
TEST_F(DocumentStyleTest, StyleBitsChangeOneByOne) {
    Open();
    FbdRecord& style = Scheme().GetSchemeProperties();
    style.SetInt(FbdField::FBDCommentTextStyle, 0b0101);
    FbdSchemeStyle changes;
    changes.textFonts[6].style = 0b0010;
    changes.textFonts[6].styleMask = 0b0011;
    ASSERT_EQ(document->Styles().ApplyDefaultStyle(changes), 1);
    EXPECT_EQ(Defaults().GetInt(FbdField::FBDCommentTextStyle), 0b0110);
}

} // namespace
} // namespace studio::testing
