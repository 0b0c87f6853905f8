/*
 * Adds new elements and lines to the scheme, refusing those that break a placement or type rule.
 * An element is created with the scheme's style, moved to its place, given the container found
 * there, checked against the drawing area and its neighbours, and only then handed to the builder.
 * A line goes through its type and owner checks before it is routed and stored. The insert methods
 * commit one undo step after success, while PlaceNewElement leaves that to its caller. Reasons for
 * the status bar gather in refusal_, which TakeRefusal reads and empties.
 */
#include "studio/fbd_editor/FbdInsertion.h"

#include "fbdformat/FbdSchemeFile.h"
#include "platform/ui/MessageService.h"
#include "studio/fbd_editor/FbdDocumentHost.h"
#include "studio/fbd_editor/FbdDocumentWindows.h"
#include "studio/fbd_editor/FbdEditSteps.h"
#include "studio/fbd_editor/FbdEditTexts.h"
#include "studio/fbd_editor/FbdHitTests.h"
#include "studio/fbd_model/CFBDElemBlockOrder.h"
#include "studio/fbd_model/CFBDElemBreak.h"
#include "studio/fbd_model/CFBDElemComment.h"
#include "studio/fbd_model/CFBDElemConditionalOp.h"
#include "studio/fbd_model/CFBDElemConstant.h"
#include "studio/fbd_model/CFBDElemDataArray.h"
#include "studio/fbd_model/CFBDElemExit.h"
#include "studio/fbd_model/CFBDElemExpression.h"
#include "studio/fbd_model/CFBDElemFunction.h"
#include "studio/fbd_model/CFBDElemSequenceOp.h"
#include "studio/fbd_model/FbdLineRouter.h"
#include "studio/fbd_storage/CFbdSchemeBuilder.h"
#include "studio/shell/CKeyWordsStore.h"
#include "studio/shell/ShellTexts.h"
#include "studio/shell/dialogs/NoticeFlags.h"

#include <limits>
#include <set>

namespace studio {

using FbdPlacement::IsIfOrOrder;
using namespace fbdformat;
using FbdPlacement::IsInDrawingArea;

namespace {

void ShowExclamation(const char* text) {
    ui::GetMessageService().Show(text, ShellTexts::ApplicationTitle, ui::MessageIcon::Exclamation);
}

} // namespace

// Dereferences the scheme slot, so callers test scheme_ before they ask for the style.
const fbdformat::FbdRecord& FbdInsertion::Style() const {
    return scheme_->GetSchemeProperties();
}

// The element must already have its final bounds and its container, because the overlap check
// compares it only with elements of the same owner. Selected elements count as obstacles too. ref
// changes only after the builder has accepted the element, so a refusal leaves the caller's target
// as it was.
int FbdInsertion::StoreNewElement(FbdElementRef& ref, std::unique_ptr<CFBDElement> element) {
    if (!IsInDrawingArea(element->GetRect())) {
        refusal_ = FbdEditTexts::PlaceOutside;
        return 0;
    }
    if (!hits_.IsAreaFree(element->GetRect(), FbdPlacement::OwnerOf(*element), true)) {
        refusal_ = FbdEditTexts::PlaceTaken;
        return 0;
    }
    // The builder drops the element, with whatever rows it had added, when the store refuses one.
    // The builder writes the rows, contacts and numbers included.
    CFBDElement* placed = scheme_->InsertElement(std::move(element));
    if (placed == nullptr) {
        refusal_ = FbdEditTexts::PlaceNotStored;
        return 0;
    }
    ref.SetElement(*placed);
    return 1;
}

// The container is looked up at the top-left corner alone, so the whole element must then fit into
// the section under that corner. In a loop at level 1 the new element gets level 2 and the loop's
// kind, id and section. With no container there, it gets level 1 and a container of zeros, which
// places it directly in the diagram.
int FbdInsertion::PlaceNewElement(FbdElementRef& ref, std::unique_ptr<CFBDElement> element, std::int32_t x,
                                  std::int32_t y) {
    refusal_.clear();
    if (!scheme_ || element == nullptr)
        return 0;
    element->MoveTo(x, y);
    FbdElementRef container;
    if (hits_.FindContainerAt(x, y, container, true) != 0) {
        if (!element->IsInRect(container.sectionRect)) {
            refusal_ = FbdEditTexts::PlaceAcrossSection;
            return 0;
        }
        element->SetLevel(container.level);
        element->SetContainer(container.kind, container.id, container.section);
    } else {
        element->SetLevel(1);
        element->SetContainer(0, 0, 0);
    }
    return StoreNewElement(ref, std::move(element));
}

int FbdInsertion::InsertPlaced(FbdElementRef& ref, std::unique_ptr<CFBDElement> element, std::int32_t x, std::int32_t y,
                               const char* caption) {
    if (PlaceNewElement(ref, std::move(element), x, y) == 0)
        return 0;
    // Reached only once the rows are stored, so a refused placement closes no undo step.
    steps_.CommitEdit(caption);
    return 1;
}

// The place is checked twice: first the view's last hit in ref, then the container actually found
// at (x, y), since the two need not be the same. Unlike PlaceNewElement, it refuses a place
// without any container. The caller must pass a non-null element, as its kind is read at once.
int FbdInsertion::InsertBound(FbdElementRef& ref, std::unique_ptr<CFBDElement> element, std::int32_t x, std::int32_t y,
                              const char* caption) {
    if (!scheme_)
        return 0;
    // Set in advance, so that each return before the section check reports the missing loop; it is
    // cleared once the place is accepted.
    refusal_ = FbdEditTexts::PlaceOutsideLoop;
    const bool isArray = element->GetKind() == FbdDataArrayKind;
    const CFBDElement* target = ref.element;
    // A data array takes only a sequence block itself as its target, not an element or another
    // container inside one.
    if (isArray) {
        if (target == nullptr || target->GetKind() != FbdSequenceOpKind)
            return 0;
    } else if (element->GetKind() == FbdVariableDAKind) {
        // Only an IF or order block with no sequence block around it is refused here. A null
        // target or another kind passes, and the container found at the point decides below.
        if (target != nullptr && IsIfOrOrder(*target) &&
            FbdPlacement::FindEnclosingSequenceOp(*scheme_, *target) == nullptr)
            return 0;
    } else if (target == nullptr || !FbdPlacement::AcceptsBoundElement(*scheme_, *target)) {
        return 0;
    }
    element->MoveTo(x, y);
    FbdElementRef container;
    if (hits_.FindContainerAt(x, y, container, true) == 0)
        return 0;
    // For an array, the innermost container at the point must be the very block that was hit, so
    // an IF block nested in that loop refuses it. Other kinds need only a container that accepts
    // bound elements.
    if (isArray ? container.element != target : !FbdPlacement::AcceptsBoundElement(*scheme_, *container.element))
        return 0;
    refusal_ = FbdEditTexts::PlaceAcrossSection;
    if (!element->IsInRect(container.sectionRect))
        return 0;
    refusal_.clear();
    element->SetLevel(container.level);
    element->SetContainer(container.kind, container.id, container.section);
    if (StoreNewElement(ref, std::move(element)) == 0)
        return 0;
    steps_.CommitEdit(caption);
    return 1;
}

// However narrow the style's default, the new element shows its whole text.
void FbdInsertion::FitCaption(CFBDElement& element) const {
    if (!captionWidth_)
        return;
    const std::int32_t width = captionWidth_(element);
    // The element only ever grows: a measured width of 120 widens an element of 80 to 120, while
    // 60 leaves it at 80.
    if (width > element.GetWidth())
        element.SetBounds(element.GetX(), element.GetY(), width, element.GetHeight());
}

int FbdInsertion::InsertFunction(FbdElementRef& ref, std::int32_t x, std::int32_t y, const FunctionCallTemplate& call) {
    if (!scheme_)
        return 0;
    std::unique_ptr<CFBDElemFunction> function = CFBDElemFunction::CreateNew(Style(), call);
    // Widened before it is placed, because the section, drawing area and overlap checks must see
    // the final rectangle.
    FitCaption(*function);
    return InsertPlaced(ref, std::move(function), x, y, FbdEditTexts::InsertFunction);
}

int FbdInsertion::InsertVariable(FbdElementRef& ref, std::int32_t x, std::int32_t y,
                                 const CFBDElemVariable::Parameters& variable) {
    return scheme_
               ? InsertPlaced(ref, CFBDElemVariable::CreateNew(Style(), variable), x, y, FbdEditTexts::InsertVariable)
               : 0;
}

int FbdInsertion::InsertVariableDA(FbdElementRef& ref, std::int32_t x, std::int32_t y,
                                   const CFBDElemVariableDA::Parameters& variable) {
    return scheme_
               ? InsertBound(ref, CFBDElemVariableDA::CreateNew(Style(), variable), x, y, FbdEditTexts::InsertDataArray)
               : 0;
}

int FbdInsertion::InsertDataArray(FbdElementRef& ref, std::int32_t x, std::int32_t y, const std::string& name) {
    return scheme_ ? InsertBound(ref, CFBDElemDataArray::CreateNew(Style(), name), x, y, FbdEditTexts::InsertDataArray)
                   : 0;
}

int FbdInsertion::InsertConstant(FbdElementRef& ref, std::int32_t x, std::int32_t y,
                                 const CFBDValueElement::Parameters& constant) {
    if (!scheme_)
        return 0;
    std::unique_ptr<CFBDElement> element = CFBDElemConstant::CreateNew(Style(), constant);
    // A constant bound to a data array must lie within a loop, so it takes the stricter path;
    // another constant may also stand directly in the diagram.
    return FbdPlacement::IsBoundToDataArray(*element)
               ? InsertBound(ref, std::move(element), x, y, FbdEditTexts::InsertConstant)
               : InsertPlaced(ref, std::move(element), x, y, FbdEditTexts::InsertConstant);
}

int FbdInsertion::InsertExpression(FbdElementRef& ref, std::int32_t x, std::int32_t y,
                                   const CFBDValueElement::Parameters& expression) {
    if (!scheme_)
        return 0;
    std::unique_ptr<CFBDElemExpression> element = CFBDElemExpression::CreateNew(Style(), expression);
    // As with a function, the width must be final before the placement checks measure the element.
    FitCaption(*element);
    return InsertPlaced(ref, std::move(element), x, y, FbdEditTexts::InsertExpression);
}

int FbdInsertion::InsertComment(FbdElementRef& ref, std::int32_t x, std::int32_t y, const std::string& text) {
    return scheme_ ? InsertPlaced(ref, CFBDElemComment::CreateNew(Style(), text), x, y, FbdEditTexts::InsertComment)
                   : 0;
}

int FbdInsertion::InsertProcedureCall(FbdElementRef& ref, std::int32_t x, std::int32_t y,
                                      const CFBDElemProcedureCall::Parameters& procedure) {
    return scheme_ ? InsertPlaced(ref, CFBDElemProcedureCall::CreateNew(Style(), procedure), x, y,
                                  FbdEditTexts::InsertProcedureCall)
                   : 0;
}

int FbdInsertion::InsertMessage(FbdElementRef& ref, std::int32_t x, std::int32_t y,
                                const CFBDElemMessage::Parameters& message) {
    return scheme_ ? InsertPlaced(ref, CFBDElemMessage::CreateNew(Style(), message), x, y, FbdEditTexts::InsertMessage)
                   : 0;
}

int FbdInsertion::InsertSequenceOp(FbdElementRef& ref, std::int32_t x, std::int32_t y) {
    return scheme_ ? InsertPlaced(ref, CFBDElemSequenceOp::CreateNew(Style()), x, y, FbdEditTexts::InsertSequenceOp)
                   : 0;
}

int FbdInsertion::InsertConditionalOp(FbdElementRef& ref, std::int32_t x, std::int32_t y) {
    return scheme_
               ? InsertPlaced(ref, CFBDElemConditionalOp::CreateNew(Style()), x, y, FbdEditTexts::InsertConditionalOp)
               : 0;
}

int FbdInsertion::InsertExit(FbdElementRef& ref, std::int32_t x, std::int32_t y) {
    return scheme_ ? InsertPlaced(ref, CFBDElemExit::CreateNew(Style()), x, y, FbdEditTexts::InsertExit) : 0;
}

int FbdInsertion::InsertBreak(FbdElementRef& ref, std::int32_t x, std::int32_t y) {
    // A break takes the bound path, so it is refused where no loop surrounds it.
    return scheme_ ? InsertBound(ref, CFBDElemBreak::CreateNew(Style()), x, y, FbdEditTexts::InsertBreak) : 0;
}

int FbdInsertion::InsertBlockOrder(FbdElementRef& ref, std::int32_t x, std::int32_t y) {
    if (!scheme_)
        return 0;
    // The new block runs after the existing ones: it gets one more than the highest run order
    // among order blocks that are not commented out. With 1, 2 and 5 in use it gets 6, so gaps
    // stay unfilled, and the first block gets 1.
    std::int32_t highest = 0;
    for (const auto& [key, element] : scheme_->GetElementMap()) {
        if (key.kind == FbdBlockOrderKind && !element->IsCommented())
            highest = std::max(highest, element->GetRunOrder());
    }
    // Adding one to the largest 32-bit value would overflow, so the insertion stops here with a
    // message.
    if (highest == std::numeric_limits<std::int32_t>::max()) {
        ShowExclamation(FbdEditTexts::RunOrderExhausted);
        return 0;
    }
    auto block = CFBDElemBlockOrder::CreateNew(Style());
    block->SetRunOrder(highest + 1);
    return InsertPlaced(ref, std::move(block), x, y, FbdEditTexts::InsertBlockOrder);
}

// Called when the output's type is unset; true means the line must be refused. An input of a set
// type is accepted as long as the lines already leaving the source lead to inputs of that same
// type.
bool FbdInsertion::RefuseUnsetTypes(const CFBDConnection::Ends& ends, std::int32_t inputType) const {
    const CFBDElement& source = *ends.source;
    if (inputType == FbdAnyType) {
        // Two contacts of unset type never join; say why when the user can act on it.
        if (source.GetConnections().empty()) {
            ShowExclamation(FbdEditTexts::UnsetTypes);
        } else {
            for (const CFBDElement::ConnectionEntry& entry : source.GetConnections()) {
                // The message is shown when a line already leaves this same output, and the break
                // keeps it to one box however many lines there are.
                if (!entry.input && entry.line->GetOutputNumber() == ends.outputNumber) {
                    ShowExclamation(FbdEditTexts::UnsetTypeOutput);
                    break;
                }
            }
        }
        return true;
    }
    // Lines from an output of unset type must all feed inputs of one type.
    std::set<std::int32_t> types{inputType};
    for (const CFBDElement::ConnectionEntry& entry : source.GetConnections()) {
        const CFBDConnection& line = *entry.line;
        // A line without a destination has no input type to compare and is skipped.
        if (!entry.input && line.GetDestination() != nullptr)
            types.insert(line.GetDestination()->GetContactType(line.GetInputNumber(), true));
    }
    // The set began with the new input's type. A line already leading to the same type keeps its
    // size at 1 and the new line passes; a line to a different type makes it 2 and the new line is
    // refused.
    if (types.size() == 1)
        return false;
    ShowExclamation(FbdEditTexts::UnsetTypeOutput);
    return true;
}

// Needs a scheme and both ends, which InsertConnection checks. The ends are taken by value because
// the inversion flags may be cleared here without touching the caller's. All checks come before
// the line is routed and stored, so a refusal leaves scheme and elements alone.
CFBDConnection* FbdInsertion::AddConnection(CFBDConnection::Ends ends) {
    CFBDElement& source = *ends.source;
    CFBDElement& destination = *ends.destination;
    const std::int32_t outputType = source.GetContactType(ends.outputNumber, false);
    const std::int32_t inputType = destination.GetContactType(ends.inputNumber, true);
    // Input 1 of a function accepts no line while both its numbering and its number set are
    // nonzero; if either is 0, the input is treated like the others.
    if (destination.GetKind() == FbdFunctionKind && ends.inputNumber == 1) {
        const auto& function = static_cast<const CFBDElemFunction&>(destination);
        if (function.GetNumbering() != 0 && function.GetNumberSet() != 0) {
            refusal_ = FbdEditTexts::LineNumberInput;
            return nullptr;
        }
    }
    // Inversion is kept only for a logical output or an expression source. For others both flags
    // are dropped and the line is still drawn, rather than refused.
    if (outputType != FbdLogical && source.GetKind() != FbdExpressionKind) {
        ends.outputInverted = false;
        ends.inputInverted = false;
    }
    // An input holds a single line, whereas an output may feed several, so only the input is
    // tested.
    if (destination.IsContactConnected(ends.inputNumber, true)) {
        refusal_ = FbdEditTexts::LineInputTaken;
        return nullptr;
    }
    // Both ends must have the same owner, so a line cannot lead from inside a container to an
    // element outside it.
    if (FbdPlacement::OwnerOf(source) != FbdPlacement::OwnerOf(destination)) {
        refusal_ = FbdEditTexts::LineOtherOwner;
        return nullptr;
    }
    if (!CFbdTypeConverter(host_.GetPlatformVersionId()).IsCompatible(outputType, inputType)) {
        const CKeyWordsStore& words = host_.GetKeyWords();
        refusal_ = FbdEditTexts::LineTypes(words.GetTypeShortName(outputType), words.GetTypeShortName(inputType));
        // The status bar text is set in any case; the window appears as well only when the
        // document has one and the user has not silenced the notice.
        if (windows_ != nullptr && !NoticeFlags::TypeConversionSilenced())
            windows_->ShowTypeConversion(outputType, inputType);
        return nullptr;
    }
    // The message boxes of unset types say why themselves.
    if (outputType == FbdAnyType && RefuseUnsetTypes(ends, inputType))
        return nullptr;
    // The line is attached only once its rows exist, so that a refused insertion leaves no trace on the elements.
    auto routed = std::make_unique<CFBDConnection>(Style(), ends);
    FbdLineRouter(*scheme_).Route(*routed, source, destination);
    // The builder takes over the routed line, and only the pointer it returns is used from here
    // on.
    CFBDConnection* line = scheme_->InsertConnection(std::move(routed));
    if (line == nullptr)
        return nullptr;
    // A line touching a commented element is commented too, even if its other end is not.
    line->SetCommented(source.IsCommented() || destination.IsCommented());
    source.AttachConnection(line, static_cast<std::uint32_t>(ends.outputNumber), false);
    destination.AttachConnection(line, static_cast<std::uint32_t>(ends.inputNumber), true);
    // The commented state was set after the line was first stored, so its row is written again,
    // and this must come before the commit to belong to the same undo step.
    scheme_->UpdateElement(FbdConnectionKind, line->GetId(), FbdScheme::RowAndRoute);
    steps_.CommitEdit(FbdEditTexts::InsertLine);
    return line;
}

// result is overwritten in either case and is null after a refusal. Branch points are updated even
// when no line was added.
int FbdInsertion::InsertConnection(CFBDConnection*& result, const CFBDConnection::Ends& ends) {
    refusal_.clear();
    result = scheme_ && ends.source != nullptr && ends.destination != nullptr ? AddConnection(ends) : nullptr;
    steps_.UpdateBranchPoints();
    return result != nullptr ? 1 : 0;
}

} // namespace studio
