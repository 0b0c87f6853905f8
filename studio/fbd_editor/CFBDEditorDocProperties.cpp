/*
 * Writes the values chosen for one element into the scheme and closes the change as one edit under
 * a caption. An edit returns 0 when it has nothing to work on; otherwise it deletes the lines that
 * no longer fit, changes the element object and ends in CommitProperties. That last call stores
 * the element as it then stands, so parameters, contacts and size have to be final before it runs.
 * The arrays of a loop are stored one by one but committed together.
 */
#include "studio/fbd_editor/CFBDEditorDoc.h"
#include "studio/fbd_editor/FbdPropertyTexts.h"
#include "studio/fbd_model/CFBDElemComment.h"
#include "studio/fbd_model/CFBDElemDataArray.h"
#include "studio/fbd_model/CFBDElemSequenceOp.h"
#include "studio/fbd_model/FbdElementKinds.h"

#include <algorithm>

namespace studio {

using namespace fbdformat;

namespace {

// The language codes of the procedure dialog's choice.
constexpr std::int32_t FbdProcedureLanguage = 16;
constexpr std::int32_t TextProcedureLanguage = 32;

} // namespace

// Answers by exclusion: a kind that IsElementKind accepts has properties unless it is one of the
// four named here, so a newly added kind gives true until it is listed.
bool CFBDEditorDoc::HasProperties(std::int32_t kind) {
    return IsElementKind(kind) && kind != FbdExitKind && kind != FbdConditionalOpKind && kind != FbdBlockOrderKind &&
           kind != FbdBreakKind;
}

void CFBDEditorDoc::DeleteConnections(CFBDElement& element) {
    // Deleting a line takes it out of the element's list, so the list is walked on a copy.
    std::vector<CFBDConnection*> lines;
    for (const CFBDElement::ConnectionEntry& entry : element.GetConnections())
        lines.push_back(entry.line);
    for (CFBDConnection* line : lines)
        DeleteConnection(line);
}

// `before` has to be read from the element ahead of SetParameters; read afterwards, it would equal
// the new type and the lines would stay. Going from type 3 to type 5 deletes the attached lines
// and sets input 1 and output 1 to 5, while 3 to 3 keeps the lines.
void CFBDEditorDoc::ChangeValueType(CFBDElement& element, std::int32_t before, std::int32_t valueType) {
    // A line fits the old type only; the user takes the whole edit back with one undo.
    if (before != valueType)
        DeleteConnections(element);
    element.SetContactType(1, true, valueType);
    element.SetContactType(1, false, valueType);
}

// Uses builder_ untested, so callers check it first. The element's row is updated before
// CommitEdit, which makes it part of the edit being closed; the branch points are brought up to
// date last.
void CFBDEditorDoc::CommitProperties(CFBDElement& element, const char* caption) {
    builder_->UpdateElement(element.GetKind(), element.GetId(), FbdScheme::RowAndRoute);
    CommitEdit(caption);
    UpdateBranchPoints();
}

int CFBDEditorDoc::EditVariable(CFBDElemVariable& variable, const CFBDElemVariable::Parameters& chosen) {
    if (!builder_)
        return 0;
    ChangeValueType(variable, variable.GetParameters().valueType, chosen.valueType);
    variable.SetParameters(chosen);
    CommitProperties(variable, FbdPropertyTexts::Variable);
    return 1;
}

int CFBDEditorDoc::EditVariableDA(CFBDElemVariableDA& variable, const CFBDElemVariableDA::Parameters& chosen) {
    if (!builder_)
        return 0;
    ChangeValueType(variable, variable.GetParameters().valueType, chosen.valueType);
    variable.SetParameters(chosen);
    CommitProperties(variable, FbdPropertyTexts::VariableDA);
    return 1;
}

int CFBDEditorDoc::EditValueElement(CFBDValueElement& element, const CFBDValueElement::Parameters& chosen) {
    // The parameter type is a base class, so the kind is tested here to let in constants and
    // expressions alone.
    if (!builder_ || (element.GetKind() != FbdConstantKind && element.GetKind() != FbdExpressionKind))
        return 0;
    ChangeValueType(element, element.GetParameters().valueType, chosen.valueType);
    element.SetParameters(chosen);
    // The new text may need more room, and the width has to be settled before CommitProperties
    // stores the element.
    WidenToCaption(element);
    CommitProperties(element,
                     element.GetKind() == FbdConstantKind ? FbdPropertyTexts::Constant : FbdPropertyTexts::Expression);
    return 1;
}

// Brings the number of inputs in line with the chosen parameter count before storing the
// parameters. The count that is kept is the corrected one in `taken`, not the one in `chosen`.
int CFBDEditorDoc::EditMessage(CFBDElemMessage& message, const CFBDElemMessage::Parameters& chosen) {
    if (!builder_)
        return 0;
    CFBDElemMessage::Parameters taken = chosen;
    // Message type 2 takes no parameters, so a count of 0 makes the loops below remove the inputs
    // after input 1.
    if (taken.messageType == 2)
        taken.parameterCount = 0;
    // One contact number is set aside for input 1, hence the upper bound of MaxContactNumber - 1;
    // a negative count becomes 0.
    taken.parameterCount = std::clamp(taken.parameterCount, 0, MaxContactNumber - 1);
    // Input 1 is the enabling input; the parameters follow from input 2.
    const auto before = static_cast<std::int32_t>(message.GetInputs().size()) - 1;
    // With 2 parameters the inputs are 1 to 3 and `before` is 2; a new count of 4 adds inputs 4
    // and 5.
    for (std::int32_t number = before + 2; number <= taken.parameterCount + 1; ++number)
        message.AddContact(std::make_unique<CFBDContact>(&message, true, number, FbdAnyType, ""));
    // Runs from the highest number down, so the inputs that remain are numbered without gaps.
    // Going from 4 parameters to 2 removes input 5, then input 4, each after its lines are
    // deleted.
    for (std::int32_t number = before + 1; number > taken.parameterCount + 1; --number) {
        std::vector<CFBDConnection*> lines;
        for (const CFBDElement::ConnectionEntry& entry : message.GetConnections()) {
            // An output may carry the same number, so the direction is compared as well.
            if (entry.input && entry.line->GetInputNumber() == number)
                lines.push_back(entry.line);
        }
        for (CFBDConnection* line : lines)
            DeleteConnection(line);
        message.RemoveContact(number);
    }
    message.SetParameters(taken);
    message.Relayout();
    // The contact points are asked for again after Relayout, and the ends of the remaining
    // incoming lines are moved there; otherwise their stored routes could end where an input used
    // to be.
    for (const CFBDElement::ConnectionEntry& entry : message.GetConnections()) {
        if (!entry.input)
            continue;
        CFBDConnection& line = *entry.line;
        const FbdPoint point = message.GetContactPoint(line.GetInputNumber(), true);
        line.MoveEndTo(point.x, point.y, line.IsInputInverted());
        builder_->UpdateElement(FbdConnectionKind, line.GetId(), FbdScheme::RowAndRoute);
    }
    CommitProperties(message, FbdPropertyTexts::Message);
    return 1;
}

int CFBDEditorDoc::EditComment(CFBDElemComment& comment, const std::string& text) {
    if (!builder_)
        return 0;
    comment.SetCommentText(text);
    CommitProperties(comment, FbdPropertyTexts::Comment);
    return 1;
}

// Language code 16 gives call type 1 and 32 gives call type 2. Another code changes the name and
// leaves the call type as it was.
int CFBDEditorDoc::EditProcedureCall(CFBDElemProcedureCall& call, const std::string& name, std::int32_t languageCode) {
    if (!builder_)
        return 0;
    CFBDElemProcedureCall::Parameters taken = call.GetParameters();
    taken.procedureName = name;
    if (languageCode == FbdProcedureLanguage)
        taken.callType = 1;
    else if (languageCode == TextProcedureLanguage)
        taken.callType = 2;
    call.SetParameters(taken);
    CommitProperties(call, FbdPropertyTexts::ProcedureCall);
    return 1;
}

// Returns the arrays in the order of the builder's element map. EditLoopDataArrays pairs its rows
// with this order. Without a builder the result is empty.
std::vector<CFBDElemDataArray*> CFBDEditorDoc::LoopDataArrays(const CFBDElemSequenceOp& loop) const {
    std::vector<CFBDElemDataArray*> arrays;
    if (builder_) {
        for (const auto& [key, element] : builder_->GetElementMap()) {
            if (element->GetKind() == FbdDataArrayKind && element->GetOwnerKind() == FbdSequenceOpKind &&
                element->GetOwnerId() == loop.GetId()) {
                arrays.push_back(static_cast<CFBDElemDataArray*>(element.get()));
            }
        }
    }
    return arrays;
}

// The name goes into the element and the numbers go through the builder. Nothing is committed
// here, so that a caller can store several arrays in one edit.
void CFBDEditorDoc::StoreDataArray(CFBDElemDataArray& array, const DataArrayRow& row) {
    array.SetName(row.name);
    builder_->SetDataArrayNumbers(array.GetId(), row.numbers);
    builder_->UpdateElement(FbdDataArrayKind, array.GetId(), FbdScheme::RowAndRoute);
}

// Row i belongs to array i of LoopDataArrays, so the caller must build the rows in that same
// order. A differing number of rows is refused before anything is written, and the test for an
// empty list also covers an absent builder.
int CFBDEditorDoc::EditLoopDataArrays(CFBDElemSequenceOp& loop, const std::vector<DataArrayRow>& rows) {
    const std::vector<CFBDElemDataArray*> arrays = LoopDataArrays(loop);
    if (arrays.empty() || rows.size() != arrays.size())
        return 0;
    // Each array's positions are written as the array's own edit writes them, so that what the scheme keeps is
    // what the dialog showed, after a reload and an undo as well.
    for (std::size_t i = 0; i < arrays.size(); ++i)
        StoreDataArray(*arrays[i], rows[i]);
    CommitProperties(loop, FbdPropertyTexts::DataArray);
    return 1;
}

int CFBDEditorDoc::EditDataArray(CFBDElemDataArray& array, const DataArrayRow& row) {
    if (!builder_)
        return 0;
    StoreDataArray(array, row);
    CommitProperties(array, FbdPropertyTexts::DataArray);
    return 1;
}

} // namespace studio
