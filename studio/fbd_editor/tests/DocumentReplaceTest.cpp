#include "studio/fbd_editor/FbdPropertyTexts.h"
#include "studio/fbd_editor/tests/EditFixture.h"
#include "studio/fbd_model/catalogue/CFbdTypeConverter.h"

namespace studio::testing {
namespace {

using namespace fbdformat;

class DocumentReplaceTest : public EditFixture {
protected:
    // A variable of Цел16 feeding input 1 of a function of two Цел16 inputs, whose output of the narrow type feeds
    // a variable of that type.
    void Build() {
        // A pair of types the platform converts one way only: the narrow type may feed the wide one, but not the
        // other way round.
        for (const uint32_t platform : {OldNamesPlatform, NewNamesPlatform}) {
            const CFbdTypeConverter converter(platform);
            for (const int32_t from : {FbdReal32, FbdInteger16, FbdLogical, FbdReal64, FbdInteger8, FbdInteger32}) {
                for (const int32_t to : {FbdReal32, FbdInteger16, FbdLogical, FbdReal64, FbdInteger8, FbdInteger32}) {
                    if (narrow == 0 && converter.IsCompatible(from, to) && !converter.IsCompatible(to, from)) {
                        host.platform = platform;
                        narrow = from;
                        wide = to;
                    }
                }
            }
        }
        ASSERT_NE(narrow, 0);
        source = Put(FbdVariableKind, {20, 100, 80, 120}, {}, 0, FbdInteger16);
        target = Put(FbdVariableKind, {600, 100, 660, 120}, {}, 0, narrow);
        Open();
        FbdElementRef ref;
        ASSERT_EQ(document->Insertion().InsertFunction(ref, 250, 90, CallOf("G", {FbdInteger16, FbdInteger16}, narrow)),
                  1);
        function = ref.id;
        ASSERT_NE(Connect(Element(FbdVariableKind, source), ref.element), nullptr);
        ASSERT_NE(Connect(ref.element, Element(FbdVariableKind, target)), nullptr);
    }

    // The ends of the lines left, as "source->function" and "function->target".
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& [id, line] : Scheme().GetConnectionMap()) {
            lines.push_back(line->GetSourceKind() == FbdFunctionKind ? "function->target" : "source->function");
            EXPECT_EQ(line->GetPoints().front().x,
                      line->GetSource()->GetContactPoint(line->GetOutputNumber(), false).x);
            EXPECT_EQ(line->GetPoints().back().x,
                      line->GetDestination()->GetContactPoint(line->GetInputNumber(), true).x);
        }
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    int32_t narrow = 0;
    int32_t wide = 0;
    int32_t source = 0;
    int32_t target = 0;
    int32_t function = 0;
};

TEST_F(DocumentReplaceTest, LinesStayWhereTheNewContactsStillFit) {
    Build();
    const struct {
        const char* what;
        FunctionCallTemplate call;
        std::vector<std::string> lines;
    } cases[] = {
        {"the same types", CallOf("G", {FbdInteger16, FbdInteger16}, narrow), {"function->target", "source->function"}},
        // The old output could feed the new one, but the new one cannot feed the line's input.
        {"a wider output", CallOf("G", {FbdInteger16, FbdInteger16}, wide), {"source->function"}},
        {"a real first input", CallOf("G", {FbdReal32, FbdInteger16}, narrow), {"function->target"}},
        {"a numbered function", CallOf("G", {FbdInteger16, FbdInteger16}, narrow, true), {"function->target"}},
        {"no inputs", CallOf("G", {}, narrow), {"function->target"}},
    };
    for (const auto& c : cases) {
        const std::string before = Picture();
        const FbdRect place = Element(FbdFunctionKind, function)->GetRect();
        FbdElementRef ref;
        ASSERT_EQ(document->ReplaceFunction(ref, *Element(FbdFunctionKind, function), c.call), 1) << c.what;
        ASSERT_NE(ref.element, nullptr) << c.what;
        EXPECT_EQ(Element(FbdFunctionKind, function), nullptr) << c.what;
        EXPECT_EQ(ref.element->GetRect().left, place.left) << c.what;
        EXPECT_EQ(ref.element->GetRect().top, place.top) << c.what;
        EXPECT_EQ(Lines(), c.lines) << c.what;
        // What the rows keep is what the next load sees.
        document->Undo();
        document->Redo();
        EXPECT_EQ(Lines(), c.lines) << c.what;
        ExpectOneStep(before, FbdPropertyTexts::Function);
    }
}

TEST_F(DocumentReplaceTest, AFunctionWhoseNewNameIsLongerWidensWithItsLines) {
    Build();
    const FbdRect place = Element(FbdFunctionKind, function)->GetRect();
    document->Insertion().SetCaptionWidth([&](const CFBDElement& element) {
        return element.GetText() == "Среднее_по_окну" ? place.right - place.left + 50 : 0;
    });
    const struct {
        const char* name;
        int32_t width;
    } cases[] = {{"H", place.right - place.left}, {"Среднее_по_окну", place.right - place.left + 50}};
    for (const auto& c : cases) {
        FbdElementRef ref;
        ASSERT_EQ(document->ReplaceFunction(ref, *Element(FbdFunctionKind, function),
                                            CallOf(c.name, {FbdInteger16, FbdInteger16}, narrow)),
                  1)
            << c.name;
        function = ref.id;
        EXPECT_EQ(ref.element->GetWidth(), c.width) << c.name;
        EXPECT_EQ(ref.element->GetRect().left, place.left) << c.name;
        EXPECT_EQ(Lines(), (std::vector<std::string>{"function->target", "source->function"})) << c.name;
    }
}

TEST_F(DocumentReplaceTest, OnlyAFunctionIsReplaced) {
    Build();
    const std::string before = Picture();
    FbdElementRef ref;
    EXPECT_EQ(document->ReplaceFunction(ref, *Element(FbdVariableKind, source), CallOf("G", {}, FbdInteger16)), 0);
    EXPECT_EQ(Picture(), before);
    EXPECT_EQ(Scheme().GetUndoCaption(), "Вставка соединительной линии.");
}

} // namespace
} // namespace studio::testing
