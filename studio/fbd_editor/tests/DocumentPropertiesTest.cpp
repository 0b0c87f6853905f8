#include "studio/fbd_editor/FbdPropertyTexts.h"
#include "studio/fbd_editor/tests/EditFixture.h"
#include "studio/fbd_model/CFBDElemComment.h"
#include "studio/fbd_model/CFBDElemDataArray.h"
#include "studio/fbd_model/CFBDElemMessage.h"
#include "studio/fbd_model/CFBDElemProcedureCall.h"
#include "studio/fbd_model/CFBDElemSequenceOp.h"
#include "studio/fbd_model/CFBDElemVariable.h"

namespace studio::testing {
namespace {

using namespace fbdformat;

class DocumentPropertiesTest : public EditFixture {
protected:
    CFBDElemVariable& Variable(int32_t id) const {
        return static_cast<CFBDElemVariable&>(*Element(FbdVariableKind, id));
    }
    // Comments are looked up by their table, not their kind.
    CFBDElemComment& Comment(int32_t id) const {
        return static_cast<CFBDElemComment&>(*Scheme().GetElementMap().at({FbdCommentKind, id}));
    }
    CFBDElemMessage& Message(int32_t id) const { return static_cast<CFBDElemMessage&>(*Element(FbdMessageKind, id)); }

    // The input numbers of the message's lines, in the order of its line list.
    std::vector<int32_t> MessageLineInputs(int32_t id) const {
        std::vector<int32_t> inputs;
        for (const CFBDElement::ConnectionEntry& entry : Element(FbdMessageKind, id)->GetConnections())
            inputs.push_back(entry.line->GetInputNumber());
        std::sort(inputs.begin(), inputs.end());
        return inputs;
    }

    int32_t PutMessage(FbdRect place, int32_t parameters) {
        return Put(FbdMessageKind, place, {}, 0, FbdReal32, 0, [&](FbdRecord& record) {
            record.SetInt(FbdField::FBDMessageType, 1);
            record.SetInt(FbdField::FBDMessageParamCount, parameters);
        });
    }

    // Saves the scheme and reads it again into a new document.
    void Reopen() {
        ASSERT_TRUE(document->Save(0));
        document = MakeDocument();
        ASSERT_TRUE(document->Open(Path(), false));
    }

    std::vector<int32_t> StoredNumbers(int32_t array) const {
        std::vector<int32_t> numbers;
        for (const auto& entry : static_cast<CFBDElemDataArray*>(Element(FbdDataArrayKind, array))->GetEntries())
            numbers.push_back(entry.variableNumber);
        return numbers;
    }
};

TEST_F(DocumentPropertiesTest, AVariableKeepsItsLinesOnlyWhileItsValueTypeStays) {
    const struct {
        const char* what;
        int32_t valueType;
        size_t lines;
    } cases[] = {
        {"another integer variable", FbdInteger16, 2},
        {"a logical variable", FbdLogical, 0},
        {"a real variable", FbdReal32, 0},
    };
    const int32_t source = Put(FbdVariableKind, {20, 100, 80, 120}, {}, 0, FbdInteger16);
    const int32_t edited = Put(FbdVariableKind, {200, 100, 260, 120}, {}, 0, FbdInteger16);
    const int32_t target = Put(FbdVariableKind, {400, 100, 460, 120}, {}, 0, FbdInteger16);
    Open();
    ASSERT_NE(Connect(Element(FbdVariableKind, source), Element(FbdVariableKind, edited)), nullptr);
    ASSERT_NE(Connect(Element(FbdVariableKind, edited), Element(FbdVariableKind, target)), nullptr);
    for (const auto& c : cases) {
        const std::string before = Picture();
        CFBDElemVariable::Parameters chosen;
        chosen.valueType = c.valueType;
        chosen.pattern = 5;
        chosen.name = "Chosen";
        ASSERT_EQ(document->EditVariable(Variable(edited), chosen), 1) << c.what;
        EXPECT_EQ(Scheme().GetConnectionMap().size(), c.lines) << c.what;
        EXPECT_EQ(Variable(edited).GetParameters().name, "Chosen") << c.what;
        EXPECT_EQ(Variable(edited).GetContactType(1, true), c.valueType) << c.what;
        EXPECT_EQ(Variable(edited).GetContactType(1, false), c.valueType) << c.what;
        ExpectOneStep(before, FbdPropertyTexts::Variable);
        EXPECT_EQ(Variable(edited).GetParameters().valueType, FbdInteger16) << c.what;
    }
}

TEST_F(DocumentPropertiesTest, TheEditedVariableIsWhatTheSchemeKeeps) {
    const int32_t edited = Put(FbdVariableKind, {200, 100, 260, 120}, {}, 0, FbdInteger16);
    Open();
    CFBDElemVariable::Parameters chosen;
    chosen.valueType = FbdLogical;
    chosen.pattern = 1;
    chosen.variableType = 4;
    chosen.variableNumber = 17;
    chosen.attributeNumber = 2;
    ASSERT_EQ(document->EditVariable(Variable(edited), chosen), 1);
    Reopen();
    const CFBDElemVariable::Parameters& stored = Variable(edited).GetParameters();
    EXPECT_EQ(stored.valueType, FbdLogical);
    EXPECT_EQ(stored.variableNumber, 17);
    EXPECT_EQ(stored.attributeNumber, 2);
    EXPECT_EQ(Variable(edited).GetContactType(1, false), FbdLogical);
}

TEST_F(DocumentPropertiesTest, MessageInputsFollowTheParameterCount) {
    const int32_t message = PutMessage({300, 100, 400, 200}, 3);
    const int32_t a = Put(FbdVariableKind, {20, 100, 80, 120});
    const int32_t b = Put(FbdVariableKind, {20, 140, 80, 160});
    const int32_t c = Put(FbdVariableKind, {20, 180, 80, 200});
    Open();
    for (const auto& [from, input] : {std::pair{a, 2}, std::pair{b, 3}, std::pair{c, 4}})
        ASSERT_NE(Connect(Element(FbdVariableKind, from), Element(FbdMessageKind, message), input), nullptr);
    const std::string before = Picture();

    CFBDElemMessage::Parameters fewer = Message(message).GetParameters();
    fewer.parameterCount = 1;
    ASSERT_EQ(document->EditMessage(Message(message), fewer), 1);
    EXPECT_EQ(MessageLineInputs(message), std::vector<int32_t>{2});
    EXPECT_EQ(Message(message).GetInputs().size(), 2U);
    EXPECT_EQ(Message(message).GetContact(3, true), nullptr);
    EXPECT_EQ(Scheme().GetUndoCaption(), FbdPropertyTexts::Message);

    CFBDElemMessage::Parameters more = Message(message).GetParameters();
    more.parameterCount = 3;
    ASSERT_EQ(document->EditMessage(Message(message), more), 1);
    ASSERT_EQ(Message(message).GetInputs().size(), 4U);
    for (const int32_t number : {3, 4}) {
        ASSERT_NE(Message(message).GetContact(number, true), nullptr) << number;
        EXPECT_EQ(Message(message).GetContactType(number, true), FbdAnyType) << number;
    }
    // The line into input 2 still ends on its contact after the layout.
    const CFBDConnection& kept = *Message(message).GetConnections().front().line;
    const FbdPoint contact = Message(message).GetContactPoint(2, true);
    EXPECT_EQ(kept.GetPoints().back().y, contact.y);

    document->Undo();
    document->Undo();
    EXPECT_EQ(Picture(), before);
    document->Redo();
    document->Redo();
    Reopen();
    EXPECT_EQ(Message(message).GetParameters().parameterCount, 3);
    EXPECT_EQ(Message(message).GetInputs().size(), 4U);
    EXPECT_EQ(MessageLineInputs(message), std::vector<int32_t>{2});
}

TEST_F(DocumentPropertiesTest, ATextMessageHasNoParameterInputs) {
    const int32_t message = PutMessage({300, 100, 400, 200}, 2);
    const int32_t a = Put(FbdVariableKind, {20, 100, 80, 120});
    Open();
    ASSERT_NE(Connect(Element(FbdVariableKind, a), Element(FbdMessageKind, message), 3), nullptr);
    CFBDElemMessage::Parameters text;
    text.messageType = 2;
    text.text = "Авария";
    text.parameterCount = 5;
    ASSERT_EQ(document->EditMessage(Message(message), text), 1);
    EXPECT_EQ(Message(message).GetInputs().size(), 1U);
    EXPECT_EQ(Message(message).GetParameters().parameterCount, 0);
    EXPECT_TRUE(Scheme().GetConnectionMap().empty());
}

TEST_F(DocumentPropertiesTest, OnlySomeKindsHaveProperties) {
    const struct {
        int32_t kind;
        bool has;
    } cases[] = {
        {FbdFunctionKind, true},    {FbdVariableKind, true},  {FbdConstantKind, true},
        {FbdCommentKind, true},     {FbdMessageKind, true},   {FbdProcedureCallKind, true},
        {FbdSequenceOpKind, true},  {FbdDataArrayKind, true}, {FbdVariableDAKind, true},
        {FbdExpressionKind, true},  {FbdExitKind, false},     {FbdConditionalOpKind, false},
        {FbdBlockOrderKind, false}, {FbdBreakKind, false},    {FbdConnectionKind, false},
        {FbdContactKind, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CFBDEditorDoc::HasProperties(c.kind), c.has) << c.kind;
}

TEST_F(DocumentPropertiesTest, DataArraysEditedThroughTheirLoopKeepWhatTheDialogShowed) {
    const int32_t loop = Put(FbdSequenceOpKind, {100, 100, 900, 900});
    const int32_t first = Put(FbdDataArrayKind, {200, 200, 300, 240}, {FbdSequenceOpKind, loop});
    const int32_t second = Put(FbdDataArrayKind, {200, 300, 300, 340}, {FbdSequenceOpKind, loop});
    Open();
    auto& block = static_cast<CFBDElemSequenceOp&>(*Element(FbdSequenceOpKind, loop));
    ASSERT_EQ(document->LoopDataArrays(block).size(), 2U);
    ASSERT_EQ(document->EditLoopDataArrays(block, {{"First", {1, 2, 3}}, {"Second", {7}}}), 1);
    ASSERT_EQ(document->EditLoopDataArrays(block, {{"First", {5, 6}}, {"Second", {7, 8, 9}}}), 1);
    EXPECT_EQ(Scheme().GetUndoCaption(), FbdPropertyTexts::DataArray);
    // The undo builds the arrays anew from the stored positions.
    document->Undo();
    EXPECT_EQ(StoredNumbers(first), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(StoredNumbers(second), (std::vector<int32_t>{7}));
    document->Redo();
    Reopen();
    EXPECT_EQ(StoredNumbers(first), (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(StoredNumbers(second), (std::vector<int32_t>{7, 8, 9}));
    EXPECT_EQ(static_cast<CFBDElemDataArray*>(Element(FbdDataArrayKind, first))->GetName(), "First");
    auto& reloaded = static_cast<CFBDElemSequenceOp&>(*Element(FbdSequenceOpKind, loop));
    EXPECT_EQ(document->EditLoopDataArrays(reloaded, {{"Only", {1}}}), 0);
    EXPECT_EQ(StoredNumbers(first), (std::vector<int32_t>{5, 6}));
}

TEST_F(DocumentPropertiesTest, ALoopWithoutDataArraysHasNothingToEdit) {
    const int32_t loop = Put(FbdSequenceOpKind, {100, 100, 900, 900});
    Open();
    auto& block = static_cast<CFBDElemSequenceOp&>(*Element(FbdSequenceOpKind, loop));
    EXPECT_EQ(document->EditLoopDataArrays(block, {}), 0);
    EXPECT_FALSE(Scheme().CanUndo());
}

TEST_F(DocumentPropertiesTest, ADataArrayEditedAloneKeepsItsNumbers) {
    const int32_t loop = Put(FbdSequenceOpKind, {100, 100, 900, 900});
    const int32_t array = Put(FbdDataArrayKind, {200, 200, 300, 240}, {FbdSequenceOpKind, loop});
    Open();
    auto& element = static_cast<CFBDElemDataArray&>(*Element(FbdDataArrayKind, array));
    ASSERT_EQ(document->EditDataArray(element, {"Renamed", {4, 3, 2}}), 1);
    Reopen();
    EXPECT_EQ(StoredNumbers(array), (std::vector<int32_t>{4, 3, 2}));
    EXPECT_EQ(Element(FbdDataArrayKind, array)->GetText(), "Renamed");
}

TEST_F(DocumentPropertiesTest, ProcedureCallsTakeTheirTypeFromTheChosenLanguage) {
    const struct {
        int32_t language;
        int32_t callType;
    } cases[] = {{64, 7}, {16, 1}, {32, 2}, {64, 2}};
    const int32_t call = Put(FbdProcedureCallKind, {100, 100, 200, 160}, {}, 0, FbdReal32, 0,
                             [](FbdRecord& record) { record.SetInt(FbdField::FBDProcedureCallType, 7); });
    Open();
    for (const auto& c : cases) {
        auto& element = static_cast<CFBDElemProcedureCall&>(*Element(FbdProcedureCallKind, call));
        ASSERT_EQ(document->EditProcedureCall(element, "Pump.dfb", c.language), 1) << c.language;
        Reopen();
        const auto& stored = static_cast<CFBDElemProcedureCall&>(*Element(FbdProcedureCallKind, call));
        EXPECT_EQ(stored.GetParameters().procedureName, "Pump.dfb") << c.language;
        EXPECT_EQ(stored.GetParameters().callType, c.callType) << c.language;
    }
}

TEST_F(DocumentPropertiesTest, CommentsAndValuesAreOneStepEach) {
    const int32_t comment = Put(FbdCommentKind, {100, 100, 300, 160});
    const int32_t constant = Put(FbdConstantKind, {100, 300, 160, 320}, {}, 0, FbdInteger16);
    const int32_t target = Put(FbdVariableKind, {300, 300, 360, 320}, {}, 0, FbdInteger16);
    Open();
    ASSERT_NE(Connect(Element(FbdConstantKind, constant), Element(FbdVariableKind, target)), nullptr);
    std::string before = Picture();
    ASSERT_EQ(document->EditComment(Comment(comment), "Насос"), 1);
    EXPECT_EQ(Comment(comment).GetCommentText(), "Насос");
    ExpectOneStep(before, FbdPropertyTexts::Comment);

    const struct {
        int32_t valueType;
        size_t lines;
    } cases[] = {{FbdInteger16, 1}, {FbdLogical, 0}};
    for (const auto& c : cases) {
        before = Picture();
        auto& element = static_cast<CFBDValueElement&>(*Element(FbdConstantKind, constant));
        ASSERT_EQ(document->EditValueElement(element, {"ALARM", c.valueType, 0, "1"}), 1);
        EXPECT_EQ(Scheme().GetConnectionMap().size(), c.lines) << c.valueType;
        EXPECT_EQ(Element(FbdConstantKind, constant)->GetContactType(1, false), c.valueType);
        ExpectOneStep(before, FbdPropertyTexts::Constant);
    }
}

TEST_F(DocumentPropertiesTest, AnExpressionWhoseTextGrowsWidensAsFarAsItsNeighboursLeaveRoom) {
    const struct {
        const char* what;
        int32_t needed;
        int32_t neighbour;
        int32_t width;
    } cases[] = {
        {"a longer text", 100, 0, 100},
        {"a shorter text", 30, 0, 60},
        {"a neighbour 20 units to the right, room left for a line", 100, 180, 70},
        {"a neighbour 5 units to the right", 100, 165, 60},
    };
    for (const auto& c : cases) {
        writer = std::make_unique<testing_peers::FbdSchemeWriter>(Path(), 1);
        const int32_t expression = Put(FbdExpressionKind, {100, 100, 160, 120}, {}, 0, FbdReal32);
        const int32_t target = Put(FbdVariableKind, {300, 100, 360, 120}, {}, 0, FbdReal32);
        if (c.neighbour != 0)
            Put(FbdVariableKind, {c.neighbour, 60, c.neighbour + 60, 140}, {}, 0, FbdReal32);
        Open();
        ASSERT_NE(Connect(Element(FbdExpressionKind, expression), Element(FbdVariableKind, target)), nullptr);
        document->Insertion().SetCaptionWidth([&](const CFBDElement&) { return c.needed; });
        const std::string before = Picture();
        auto& element = static_cast<CFBDValueElement&>(*Element(FbdExpressionKind, expression));
        ASSERT_EQ(document->EditValueElement(element, {"Уставка * 2 + Смещение", FbdReal32, 0, ""}), 1) << c.what;
        EXPECT_EQ(element.GetWidth(), c.width) << c.what;
        EXPECT_EQ(element.GetRect().left, 100) << c.what;
        const CFBDConnection& line = *element.GetConnections().front().line;
        const FbdPoint output = element.GetContactPoint(1, false);
        EXPECT_EQ(line.GetPoints().front().x, output.x) << c.what << ": the line leaves the moved output";
        EXPECT_EQ(line.GetPoints().front().y, output.y) << c.what;
        ExpectOneStep(before, FbdPropertyTexts::Expression);
        document->Redo();
        Reopen();
        EXPECT_EQ(Element(FbdExpressionKind, expression)->GetWidth(), c.width) << c.what << ": redone and stored";
    }
}

} // namespace
} // namespace studio::testing
