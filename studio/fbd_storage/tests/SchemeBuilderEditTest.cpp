/*
 * Edits a newly created scheme through its builder and checks the outcome both in the live objects
 * and in the rows of the saved file. Elements are made from the scheme's current properties and
 * handed over to the builder, which gives back a plain pointer, or null when it refuses. StoredIds
 * and StoredRecord open the file anew, so an edit shows there only after Save. Undo steps are
 * closed by CommitUndoStep, and after an undo the tests look elements up by id again.
 */
#include "studio/fbd_model/CFBDElemComment.h"
#include "studio/fbd_model/CFBDElemDataArray.h"
#include "studio/fbd_model/CFBDElemFunction.h"
#include "studio/fbd_model/CFBDElemVariable.h"
#include "studio/fbd_storage/FbdRouteNormaliser.h"
#include "studio/fbd_storage/tests/SchemeBuilderFixture.h"

using fbdformat::FbdField;

namespace studio::testing {
namespace {

using fbdformat::FbdRecord;
using Point = CFBDConnection::RoutePoint;

class SchemeBuilderEditTest : public SchemeBuilderFixture {
protected:
    // A fatal failure here keeps the test body from running, so the tests can use the builder
    // without checking it.
    void SetUp() override {
        builder = MakeBuilder();
        ASSERT_TRUE(builder->Create());
    }

    // A reference into the current builder, so it must not be kept once the builder is replaced.
    const FbdRecord& Style() { return builder->GetSchemeProperties(); }

    CFBDElement* InsertVariable(int32_t x, int32_t y) {
        CFBDElemVariable::Parameters parameters;
        parameters.valueType = 1;
        parameters.pattern = 3;
        parameters.name = "v";
        auto variable = CFBDElemVariable::CreateNew(Style(), parameters);
        variable->SetBounds(x, y, 60, 20);
        return builder->InsertElement(std::move(variable));
    }

    // Both ends use contact 1; the last argument of AttachConnection is false at the source and
    // true at the destination. Null comes back when the builder refuses the line, and then both
    // attachments made here must be gone, as the last test checks.
    CFBDConnection* InsertLine(CFBDElement& source, CFBDElement& destination) {
        auto line =
            std::make_unique<CFBDConnection>(Style(), CFBDConnection::Ends{&source, 1, false, &destination, 1, false});
        // Attaching needs line.get(), which is null once the pointer has been moved into
        // InsertConnection.
        source.AttachConnection(line.get(), 1, false);
        destination.AttachConnection(line.get(), 1, true);
        return builder->InsertConnection(std::move(line));
    }

    // Contacts are keyed from 0 but numbered and named from 1: two inputs give keys 0 and 1 with
    // IN1 and IN2. Zero for both counts gives a function without contacts.
    std::unique_ptr<CFBDElemFunction> MakeFunction(int32_t inputs, int32_t outputs) {
        FunctionCallTemplate call;
        call.LibraryName = "STD";
        call.FunctionName = "ADD";
        for (int32_t i = 0; i < inputs; ++i)
            call.Inputs[static_cast<uint32_t>(i)] = {i + 1, FbdReal32, "IN" + std::to_string(i + 1)};
        for (int32_t i = 0; i < outputs; ++i)
            call.Outputs[static_cast<uint32_t>(i)] = {i + 1, FbdReal32, "OUT" + std::to_string(i + 1)};
        return CFBDElemFunction::CreateNew(Style(), call);
    }

    std::unique_ptr<CFbdSchemeBuilder> builder;
};

// Row ids run on through all pins of the function, so three inputs take 1 to 3 and the output
// takes 4.
TEST_F(SchemeBuilderEditTest, AFunctionGetsOnePinRowPerContactTheInputsFirst) {
    CFBDElement* function = builder->InsertElement(MakeFunction(3, 1));
    ASSERT_NE(function, nullptr);
    EXPECT_EQ(function->GetId(), 1);
    std::vector<int32_t> pins;
    for (const auto& contact : function->GetInputs())
        pins.push_back(contact->GetId());
    for (const auto& contact : function->GetOutputs())
        pins.push_back(contact->GetId());
    EXPECT_EQ(pins, (std::vector<int32_t>{1, 2, 3, 4}));
    ASSERT_TRUE(builder->Save());

    struct Row {
        int32_t id;
        int32_t side;
        int32_t number;
        std::string name;
    };
    // The side is 1 for an input and 0 for an output, and the contact number starts again at 1 on
    // each side: OUT1 is row 4 but contact 1.
    const Row rows[] = {{1, 1, 1, "IN1"}, {2, 1, 2, "IN2"}, {3, 1, 3, "IN3"}, {4, 0, 1, "OUT1"}};
    EXPECT_EQ(StoredIds(fbdformat::FbdContactKind), (std::vector<int32_t>{1, 2, 3, 4}));
    for (const Row& row : rows) {
        const FbdRecord pin = StoredRecord(fbdformat::FbdContactKind, row.id);
        // The owner is named by its kind and its id together; the function got id 1 above.
        EXPECT_EQ(pin.GetInt(FbdField::FBDOwnerTable), fbdformat::FbdFunctionKind) << row.id;
        EXPECT_EQ(pin.GetInt(FbdField::FBDOwnerNumber), 1) << row.id;
        EXPECT_EQ(pin.GetInt(FbdField::FBDContType), row.side) << row.id;
        EXPECT_EQ(pin.GetInt(FbdField::FBDContNumber), row.number) << row.id;
        EXPECT_EQ(pin.GetText(FbdField::FBDText), row.name) << row.id;
    }
    // Loading must sort the four rows back by side, which leaves three inputs and not four.
    auto reopened = OpenBuilder();
    EXPECT_EQ(reopened->FindElement(fbdformat::FbdFunctionKind, 1)->GetInputs().size(), 3u);
}

TEST_F(SchemeBuilderEditTest, RemovingAnElementDeletesTheRowsItOwns) {
    // Three contacts here and two array numbers below give both tables of owned rows something to
    // lose.
    CFBDElement* function = builder->InsertElement(MakeFunction(2, 1));
    auto array = CFBDElemDataArray::CreateNew(Style(), "DA");
    const int32_t numbers[] = {5, 6};
    array->SetNumbers(numbers);
    CFBDElement* stored = builder->InsertElement(std::move(array));
    ASSERT_NE(stored, nullptr);
    // The id is kept apart from the object because the second removal needs it after the element
    // has gone.
    const int32_t arrayId = stored->GetId();
    EXPECT_TRUE(builder->RemoveElement(fbdformat::FbdFunctionKind, function->GetId()));
    EXPECT_TRUE(builder->RemoveElement(fbdformat::FbdDataArrayKind, arrayId));
    EXPECT_FALSE(builder->RemoveElement(fbdformat::FbdDataArrayKind, arrayId));
    ASSERT_TRUE(builder->Save());
    // StoredIds answers {-1} for a table that is not there, so an empty list also shows that the
    // table itself still exists.
    for (const int32_t table : {fbdformat::FbdFunctionKind, fbdformat::FbdContactKind, fbdformat::FbdDataArrayKind,
                                fbdformat::FbdDataArrayNumberKind})
        EXPECT_EQ(StoredIds(table), std::vector<int32_t>{}) << table;
}

TEST_F(SchemeBuilderEditTest, CoincidingRoutePointsAreDropped) {
    struct Case {
        const char* name;
        std::vector<Point> points;
        std::vector<Point> kept;
        std::vector<int32_t> dropped;
    };
    // Of a pair at the start the first point stays, and likewise at the end, where row 3 stays and
    // row 4 goes. Two inner corners in one place both go, and their rows are listed from the back:
    // 3, then 2. A point with id 0 is dropped too but has no row to list. A route of two points is
    // left alone even if they coincide.
    const Case cases[] = {
        {"repeated first corner",
         {{1, 1, 10, 10}, {2, 2, 10, 10}, {3, 3, 10, 50}, {4, 4, 40, 50}},
         {{1, 1, 10, 10}, {3, 3, 10, 50}, {4, 4, 40, 50}},
         {2}},
        {"repeated last corner",
         {{1, 1, 10, 10}, {2, 2, 10, 50}, {3, 3, 40, 50}, {4, 4, 40, 50}},
         {{1, 1, 10, 10}, {2, 2, 10, 50}, {3, 3, 40, 50}},
         {4}},
        {"two inner corners in one place",
         {{1, 1, 10, 10}, {2, 2, 20, 10}, {3, 3, 20, 10}, {4, 4, 20, 30}, {5, 5, 40, 30}},
         {{1, 1, 10, 10}, {4, 4, 20, 30}, {5, 5, 40, 30}},
         {3, 2}},
        {"a point without a row leaves none to delete",
         {{1, 1, 10, 10}, {0, 0, 10, 10}, {3, 3, 10, 50}},
         {{1, 1, 10, 10}, {3, 3, 10, 50}},
         {}},
        {"two points stay even when they coincide",
         {{1, 1, 10, 10}, {2, 2, 10, 10}},
         {{1, 1, 10, 10}, {2, 2, 10, 10}},
         {}},
        {"a straight route is kept",
         {{1, 1, 0, 0}, {2, 2, 5, 0}, {3, 3, 5, 5}},
         {{1, 1, 0, 0}, {2, 2, 5, 0}, {3, 3, 5, 5}},
         {}},
    };
    for (const Case& test : cases) {
        const NormalisedRoute route = NormaliseRoute(test.points);
        // The kept points still hold their old numbers, such as 1, 3, 4; closing the gaps belongs
        // to the update of the line, tested next.
        EXPECT_EQ(route.points, test.kept) << test.name;
        EXPECT_EQ(route.droppedRows, test.dropped) << test.name;
    }
}

TEST_F(SchemeBuilderEditTest, ARewrittenRouteLosesItsCoincidingPointAndIsNumberedAgain) {
    CFBDElement* source = InsertVariable(100, 100);
    CFBDElement* destination = InsertVariable(300, 200);
    CFBDConnection* line = InsertLine(*source, *destination);
    ASSERT_NE(line, nullptr);
    // A copy, since the update below changes the line's own list and the old row ids are needed
    // afterwards.
    const std::vector<Point> inserted = line->GetPoints();
    ASSERT_EQ(inserted.size(), 4u);
    std::vector<Point> moved = inserted;
    moved[1].x = moved[0].x;
    moved[1].y = moved[0].y;
    line->SetPoints(moved);
    ASSERT_TRUE(builder->UpdateElement(fbdformat::FbdConnectionKind, line->GetId(), CFbdSchemeBuilder::RowAndRoute));

    // The live line loses the point as well, so objects and rows agree without a reload.
    ASSERT_EQ(line->GetPoints().size(), 3u);
    ASSERT_TRUE(builder->Save());
    // Surviving points keep their rows, and only the row of the second point is deleted. The
    // numbers close up: the old third point becomes number 2 in its old row.
    const std::vector<int32_t> rows{inserted[0].id, inserted[2].id, inserted[3].id};
    EXPECT_EQ(StoredIds(fbdformat::FbdConnectionPointKind), rows);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const FbdRecord point = StoredRecord(fbdformat::FbdConnectionPointKind, rows[i]);
        EXPECT_EQ(point.GetInt(FbdField::FBDNumber), static_cast<int32_t>(i + 1));
        EXPECT_EQ(point.GetInt(FbdField::FBDOwnerNumber), line->GetId());
        EXPECT_EQ(point.GetFloat(FbdField::FBDLeft), static_cast<float>(line->GetPoints()[i].x));
    }
}

TEST_F(SchemeBuilderEditTest, CommentsAreFoundUnderTheirTableTypeAndLinesNotAtAll) {
    CFBDElement* comment = builder->InsertElement(CFBDElemComment::CreateNew(Style(), "note"));
    CFBDElement* variable = InsertVariable(100, 100);
    CFBDConnection* line = InsertLine(*variable, *InsertVariable(300, 100));
    struct Case {
        int32_t kind;
        int32_t id;
        const CFBDElement* found;
    };
    // The comment answers to 326 and not to FbdCommentKind. A line's own kind and valid id still
    // give null, as lines are reached through GetConnectionMap; an unused id and kind 0 give null
    // too.
    const Case cases[] = {
        {326, comment->GetId(), comment},
        {fbdformat::FbdCommentKind, comment->GetId(), nullptr},
        {fbdformat::FbdVariableKind, variable->GetId(), variable},
        {fbdformat::FbdVariableKind, 99, nullptr},
        {fbdformat::FbdConnectionKind, line->GetId(), nullptr},
        {0, 1, nullptr},
    };
    for (const Case& test : cases)
        EXPECT_EQ(builder->FindElement(test.kind, test.id), test.found) << test.kind;
}

TEST_F(SchemeBuilderEditTest, EachEditIsOneNamedUndoStepAndUndoBuildsTheObjectsAnew) {
    CFBDElement* source = InsertVariable(100, 100);
    CFBDElement* destination = InsertVariable(300, 200);
    // Taken now because undo builds new objects, so the old pointer cannot stand for the restored
    // variable.
    const int32_t sourceId = source->GetId();
    ASSERT_NE(InsertLine(*source, *destination), nullptr);
    // Closes one step over all three inserts so far, which is why the second undo below empties
    // the scheme.
    builder->CommitUndoStep("Вставка соединительной линии.");
    const int32_t lineId = builder->GetConnectionMap().begin()->first;
    // Both removals share one step, and a single undo must bring back the variable and the line
    // together.
    builder->RemoveElement(fbdformat::FbdConnectionKind, lineId);
    builder->RemoveElement(fbdformat::FbdVariableKind, sourceId);
    builder->CommitUndoStep("Удаление элементов.");

    EXPECT_EQ(builder->GetUndoCaption(), "Удаление элементов.");
    ASSERT_TRUE(builder->Undo());
    EXPECT_EQ(builder->GetUndoCaption(), "Вставка соединительной линии.");
    const CFBDElement* restored = builder->FindElement(fbdformat::FbdVariableKind, sourceId);
    ASSERT_NE(restored, nullptr);
    ASSERT_EQ(builder->GetConnectionMap().size(), 1u);
    const CFBDConnection& line = *builder->GetConnectionMap().at(lineId);
    // The line must be joined to the new variable object, and that variable must know the line in
    // turn.
    EXPECT_EQ(line.GetSource(), restored);
    EXPECT_EQ(restored->GetConnections().size(), 1u);

    ASSERT_TRUE(builder->Undo());
    EXPECT_TRUE(builder->GetElementMap().empty());
    EXPECT_TRUE(builder->GetConnectionMap().empty());
    EXPECT_FALSE(builder->CanUndo());
    EXPECT_FALSE(builder->Undo());
}

TEST_F(SchemeBuilderEditTest, DataArrayPositionsFollowTheNewListRowByRow) {
    CFBDElement* array = builder->InsertElement(CFBDElemDataArray::CreateNew(Style(), "DA"));
    const int32_t id = array->GetId();
    struct Case {
        std::vector<int32_t> numbers;
        std::vector<int32_t> rows;
    };
    // Each case starts from the rows the one before left, so their order matters. Going from {5,
    // 6, 7} to {9} rewrites row 1 and deletes rows 2 and 3; {9, 4} then keeps row 1 and adds row
    // 4, as ids 2 and 3 are not used again.
    const Case cases[] = {{{5, 6, 7}, {1, 2, 3}}, {{9}, {1}}, {{9, 4}, {1, 4}}, {{}, {}}};
    for (const Case& test : cases) {
        ASSERT_TRUE(builder->SetDataArrayNumbers(id, test.numbers));
        ASSERT_TRUE(builder->Save());
        EXPECT_EQ(StoredIds(fbdformat::FbdDataArrayNumberKind), test.rows);
        auto reopened = OpenBuilder();
        const auto& loaded =
            dynamic_cast<const CFBDElemDataArray&>(*reopened->FindElement(fbdformat::FbdDataArrayKind, id));
        // GetNumbers fills a buffer that the caller has sized, here from the number of entries.
        std::vector<int32_t> numbers(loaded.GetEntries().size());
        ASSERT_TRUE(loaded.GetNumbers(numbers));
        EXPECT_EQ(numbers, test.numbers);
    }
    // The id after the array's names no data array, so the call is refused.
    EXPECT_FALSE(builder->SetDataArrayNumbers(id + 1, cases[0].numbers));
}

// A refused insert leaves nothing behind: no object the scheme would hand out or destroy twice, no row.
TEST_F(SchemeBuilderEditTest, AnInsertThatCannotAddEveryRowLeavesNothing) {
    struct Case {
        int32_t missing;
        bool line;
    };
    // Without the contact table the function's pins have nowhere to go; without the function or
    // the connection table it is the object's own row that cannot be added.
    const Case cases[] = {
        {fbdformat::FbdContactKind, false}, {fbdformat::FbdFunctionKind, false}, {fbdformat::FbdConnectionKind, true}};
    for (const Case& test : cases) {
        // The file has to be rewritten before the builder opens it. No case saves, so the edits
        // stay in memory.
        WriteWithout(test.missing);
        builder = OpenBuilder(true);
        if (test.line) {
            CFBDElement* source = InsertVariable(100, 100);
            CFBDElement* destination = InsertVariable(300, 100);
            EXPECT_EQ(InsertLine(*source, *destination), nullptr);
            // InsertLine attached the line to both ends before the refusal, so it has to be
            // detached again, or the ends would keep pointers to a line the scheme does not hold.
            EXPECT_TRUE(source->GetConnections().empty());
            EXPECT_TRUE(destination->GetConnections().empty());
            EXPECT_FALSE(destination->IsContactConnected(1, true));
            EXPECT_TRUE(builder->GetConnectionMap().empty());
            continue;
        }
        EXPECT_EQ(builder->InsertElement(MakeFunction(2, 1)), nullptr) << test.missing;
        EXPECT_TRUE(builder->GetElementMap().empty()) << test.missing;
        // Here the function table is present, so a function without contacts can still go in. Its
        // id 1 shows that the refused one used up no number.
        if (test.missing == fbdformat::FbdContactKind) {
            CFBDElement* plain = builder->InsertElement(MakeFunction(0, 0));
            ASSERT_NE(plain, nullptr);
            EXPECT_EQ(plain->GetId(), 1);
        }
    }
}

} // namespace
} // namespace studio::testing
