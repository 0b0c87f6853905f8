/*
 * Builds the model objects the painting tests work on. LoadedLine makes a single line from table
 * records, so its route is exactly the points given and it needs no elements. MakeFixtureScheme
 * makes a whole scheme with elements of many kinds and lines between them, placing elements first
 * because the lines point to them. Elements and lines are held by unique_ptr, so references taken
 * while building, and the lines' pointers to their elements, stay good when the vectors grow or
 * the scheme is returned.
 */
#include "FixtureScheme.h"

#include "studio/fbd_model/CFBDElemBlockOrder.h"
#include "studio/fbd_model/CFBDElemBreak.h"
#include "studio/fbd_model/CFBDElemComment.h"
#include "studio/fbd_model/CFBDElemConditionalOp.h"
#include "studio/fbd_model/CFBDElemConstant.h"
#include "studio/fbd_model/CFBDElemDataArray.h"
#include "studio/fbd_model/CFBDElemExit.h"
#include "studio/fbd_model/CFBDElemExpression.h"
#include "studio/fbd_model/CFBDElemFunction.h"
#include "studio/fbd_model/CFBDElemMessage.h"
#include "studio/fbd_model/CFBDElemProcedureCall.h"
#include "studio/fbd_model/CFBDElemSequenceOp.h"
#include "studio/fbd_model/CFBDElemVariable.h"
#include "studio/fbd_model/CFBDElemVariableDA.h"

#include <stdexcept>

using fbdformat::FbdField;

namespace studio::testing {

namespace {

// The reference is taken before the pointer is moved into the scheme; the element itself does not
// move, so callers can go on setting it up through the result.
template <typename Element> Element& Place(FixtureScheme& scheme, std::unique_ptr<Element> element, FbdRect rect) {
    Element& placed = *element;
    placed.MoveTo(rect.left, rect.top);
    placed.SetRect(rect);
    scheme.elements.push_back(std::move(element));
    return placed;
}

// A line between two contacts of the scheme, by contact number, routed as a new line is.
CFBDConnection& Connect(FixtureScheme& scheme, CFBDElement& source, int32_t output, CFBDElement& destination,
                        int32_t input, bool inputInverted = false) {
    // The line keeps plain pointers to both elements, so they have to belong to the scheme
    // already. Only the input end can be inverted here; the output end is always plain.
    scheme.connections.push_back(std::make_unique<CFBDConnection>(
        Style(), CFBDConnection::Ends{&source, output, false, &destination, input, inputInverted}));
    return *scheme.connections.back();
}

// A point as the connection point table stores it: its owner is the connection table, its numbers
// count from 1, and its position goes into the left and top fields as floats. Index 0 with point
// 10,10 becomes record 1 at 10.0, 10.0.
fbdformat::FbdRecord PointRow(size_t index, FbdPoint point) {
    fbdformat::FbdRecord row(fbdformat::SchemeTable(fbdformat::FbdConnectionPointKind));
    row.SetInt(FbdField::RecordID, static_cast<int32_t>(index + 1));
    row.SetInt(FbdField::FBDOwnerTable, fbdformat::FbdConnectionKind);
    row.SetInt(FbdField::FBDNumber, static_cast<int32_t>(index + 1));
    row.SetFloat(FbdField::FBDLeft, static_cast<float>(point.x));
    row.SetFloat(FbdField::FBDTop, static_cast<float>(point.y));
    return row;
}

} // namespace

// The points are added one by one in the order of the route. An empty route is allowed and gives a
// line without points, which the test of a line that draws nothing relies on.
std::unique_ptr<CFBDConnection> LoadedLine(const std::vector<FbdPoint>& route, bool outputInverted,
                                           bool inputInverted) {
    fbdformat::FbdRecord row(fbdformat::SchemeTable(fbdformat::FbdConnectionKind));
    row.SetInt(FbdField::FBDOutputNumber, 1);
    row.SetInt(FbdField::FBDInputNumber, 1);
    row.SetBool(FbdField::FBDOutputInvert, outputInverted);
    row.SetBool(FbdField::FBDInputInvert, inputInverted);
    auto line = std::make_unique<CFBDConnection>(Style(), row);
    for (size_t i = 0; i < route.size(); ++i)
        line->AddPoint(PointRow(i, route[i]));
    return line;
}

// With several elements of one kind the first placed is returned. An absent kind throws, so a test
// fails at once instead of going on without an element. The element can be changed even though the
// scheme is const.
CFBDElement& FixtureScheme::Find(int32_t kind) const {
    for (const auto& element : elements) {
        if (element->GetKind() == kind)
            return *element;
    }
    throw std::out_of_range("no element of the kind");
}

// The order of placing matters: elements are fetched by index further down, and a new one put in
// ahead of them would shift those indexes.
FixtureScheme MakeFixtureScheme() {
    FixtureScheme scheme;
    Place(scheme, CFBDElemBlockOrder::CreateNew(Style()), {20, 20, 170, 70});

    CFBDElemVariable::Parameters pressure;
    pressure.pattern = 3;
    pressure.name = "давление";
    pressure.valueType = FbdReal32;
    Place(scheme, CFBDElemVariable::CreateNew(Style(), pressure), {40, 110, 130, 130});
    CFBDElemConstant::Parameters limit;
    limit.text = "ПРЕДЕЛ";
    limit.valueType = FbdReal32;
    Place(scheme, CFBDElemConstant::CreateNew(Style(), limit), {40, 160, 130, 180});

    FunctionCallTemplate call;
    call.LibraryName = "СТАНДАРТ";
    call.FunctionName = "БОЛЬШЕ";
    call.Inputs[0] = {1, FbdReal32, "А"};
    call.Inputs[1] = {2, FbdReal32, "Б"};
    call.Outputs[0] = {1, FbdLogical, "Р"};
    // Index 0 is the block order, so 1 is the variable and 2 the constant. They run before the
    // function they feed, which gets run order 3.
    auto& pressureElement = *scheme.elements[1];
    auto& limitElement = *scheme.elements[2];
    pressureElement.SetRunOrder(1);
    limitElement.SetRunOrder(2);
    auto& function = Place(scheme, CFBDElemFunction::CreateNew(Style(), call), {220, 100, 320, 190});
    // Selected and with a breakpoint, so that handles and mark appear in the scheme's painting as
    // well.
    function.SetSelected(true);
    function.SetBreakpoint();
    function.SetRunOrder(3);
    function.GetOutputs()[0]->SetValue("1");

    CFBDElemExpression::Parameters expression;
    // The leading blanks and the ampersand are deliberate input: the text is trimmed and the
    // ampersand doubled when drawn.
    expression.text = "  a&b";
    expression.valueType = FbdLogical;
    Place(scheme, CFBDElemExpression::CreateNew(Style(), expression), {400, 100, 500, 120});

    CFBDElemVariableDA::Parameters indexed;
    indexed.pattern = 4;
    indexed.variableName = "М";
    indexed.dataArrayName = "Д1";
    indexed.valueType = FbdInteger16;
    Place(scheme, CFBDElemVariableDA::CreateNew(Style(), indexed), {400, 160, 500, 180});

    CFBDElemMessage::Parameters message;
    message.text = "Насос включён";
    Place(scheme, CFBDElemMessage::CreateNew(Style(), message), {600, 20, 800, 80});
    CFBDElemProcedureCall::Parameters procedure;
    procedure.procedureName = "ПУСК";
    auto& start = Place(scheme, CFBDElemProcedureCall::CreateNew(Style(), procedure), {600, 120, 720, 150});
    Place(scheme, CFBDElemComment::CreateNew(Style(), "Пуск насоса по давлению"), {600, 190, 760, 240});

    // The rectangle encloses the data array and the break placed next, just as the conditional
    // block's encloses the exit.
    Place(scheme, CFBDElemSequenceOp::CreateNew(Style()), {20, 280, 380, 480});
    auto& array = Place(scheme, CFBDElemDataArray::CreateNew(Style(), "Д1"), {60, 330, 180, 360});
    const int32_t numbers[] = {3, 5, 8};
    array.SetNumbers(numbers);
    Place(scheme, CFBDElemBreak::CreateNew(Style()), {220, 420, 320, 440});

    auto& branch = Place(scheme, CFBDElemConditionalOp::CreateNew(Style()), {440, 280, 780, 480});
    Place(scheme, CFBDElemExit::CreateNew(Style()), {560, 420, 660, 440});

    // Contacts are given by number, counted from 1, not by the keys of the call template, which
    // start at 0. The second line ends in an inverted input, so the scheme has an inversion circle
    // too.
    Connect(scheme, pressureElement, 1, function, 1);
    Connect(scheme, limitElement, 1, function, 2, true);
    Connect(scheme, function, 1, start, 1);
    CFBDConnection& toBranch = Connect(scheme, function, 1, branch, 1);
    // Both lines leave the function's output; where they part, a dot.
    toBranch.AddBranchPoint({toBranch.GetPoints()[1].x, toBranch.GetPoints()[1].y});
    return scheme;
}

} // namespace studio::testing
