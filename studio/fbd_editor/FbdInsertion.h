#pragma once
// Placing new elements in a diagram and drawing lines between them: the placement and type rules, then the rows,
// then one undo step. Each insertion answers 1 when done and 0 when refused, the scheme then unchanged; none
// repaints.

#include "studio/fbd_editor/FbdElementRef.h"
#include "studio/fbd_model/CFBDConnection.h"
#include "studio/fbd_model/CFBDElemMessage.h"
#include "studio/fbd_model/CFBDElemProcedureCall.h"
#include "studio/fbd_model/CFBDElemVariable.h"
#include "studio/fbd_model/CFBDElemVariableDA.h"
#include "studio/fbd_model/CFBDValueElement.h"
#include "studio/fbd_model/FunctionCallTemplate.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace studio {

class CFbdSchemeBuilder;
class FbdDocumentHost;
class FbdDocumentWindows;
class FbdEditSteps;
class FbdHitTests;

class FbdInsertion {
public:
    // The document's slots of the scheme and of the windows that tell of a refused type conversion, each empty
    // while it has none.
    FbdInsertion(const std::unique_ptr<CFbdSchemeBuilder>& scheme, FbdDocumentWindows* const& windows,
                 FbdDocumentHost& host, const FbdHitTests& hits, FbdEditSteps& steps)
        : scheme_(scheme), windows_(windows), host_(host), hits_(hits), steps_(steps) {}

    // The width at which a function or an expression element shows its whole text clear of its contacts' labels,
    // which only a window's fonts can tell; without it a new element keeps the style's width.
    using CaptionWidth = std::function<std::int32_t(const CFBDElement&)>;
    void SetCaptionWidth(CaptionWidth measure) { captionWidth_ = std::move(measure); }
    // The width the element's text needs; 0 without a measure.
    std::int32_t CaptionWidthOf(const CFBDElement& element) const { return captionWidth_ ? captionWidth_(element) : 0; }

    // ref is the view's last hit, the target of the insertion, and receives the new element; (x, y) is where its
    // top-left corner goes. Placing writes the element's rows but closes no undo step.
    int PlaceNewElement(FbdElementRef& ref, std::unique_ptr<CFBDElement> element, std::int32_t x, std::int32_t y);
    int InsertFunction(FbdElementRef& ref, std::int32_t x, std::int32_t y, const FunctionCallTemplate& call);
    int InsertVariable(FbdElementRef& ref, std::int32_t x, std::int32_t y,
                       const CFBDElemVariable::Parameters& variable);
    int InsertVariableDA(FbdElementRef& ref, std::int32_t x, std::int32_t y,
                         const CFBDElemVariableDA::Parameters& variable);
    int InsertDataArray(FbdElementRef& ref, std::int32_t x, std::int32_t y, const std::string& name);
    int InsertConstant(FbdElementRef& ref, std::int32_t x, std::int32_t y,
                       const CFBDValueElement::Parameters& constant);
    int InsertExpression(FbdElementRef& ref, std::int32_t x, std::int32_t y,
                         const CFBDValueElement::Parameters& expression);
    int InsertComment(FbdElementRef& ref, std::int32_t x, std::int32_t y, const std::string& text);
    int InsertProcedureCall(FbdElementRef& ref, std::int32_t x, std::int32_t y,
                            const CFBDElemProcedureCall::Parameters& procedure);
    int InsertMessage(FbdElementRef& ref, std::int32_t x, std::int32_t y, const CFBDElemMessage::Parameters& message);
    int InsertSequenceOp(FbdElementRef& ref, std::int32_t x, std::int32_t y);
    int InsertConditionalOp(FbdElementRef& ref, std::int32_t x, std::int32_t y);
    int InsertExit(FbdElementRef& ref, std::int32_t x, std::int32_t y);
    int InsertBreak(FbdElementRef& ref, std::int32_t x, std::int32_t y);
    int InsertBlockOrder(FbdElementRef& ref, std::int32_t x, std::int32_t y);
    // A line from the source's output to the destination's input; result receives it.
    int InsertConnection(CFBDConnection*& result, const CFBDConnection::Ends& ends);
    // Why the last insertion or line was refused, for the status bar, once; empty when it was done or the
    // refusal has already been told in a message box.
    std::string TakeRefusal() { return std::exchange(refusal_, {}); }

private:
    const fbdformat::FbdRecord& Style() const;
    // Places, writes and commits a new element; 0, with the element dropped, when refused.
    int InsertPlaced(FbdElementRef& ref, std::unique_ptr<CFBDElement> element, std::int32_t x, std::int32_t y,
                     const char* caption);
    // The same for an element that needs a loop block around it.
    int InsertBound(FbdElementRef& ref, std::unique_ptr<CFBDElement> element, std::int32_t x, std::int32_t y,
                    const char* caption);
    // The checks of the drawing area and the neighbours, then the rows.
    int StoreNewElement(FbdElementRef& ref, std::unique_ptr<CFBDElement> element);
    CFBDConnection* AddConnection(CFBDConnection::Ends ends);
    bool RefuseUnsetTypes(const CFBDConnection::Ends& ends, std::int32_t inputType) const;
    // A new function or expression grows to the width its text needs.
    void FitCaption(CFBDElement& element) const;

    const std::unique_ptr<CFbdSchemeBuilder>& scheme_;
    FbdDocumentWindows* const& windows_;
    FbdDocumentHost& host_;
    const FbdHitTests& hits_;
    FbdEditSteps& steps_;
    CaptionWidth captionWidth_;
    std::string refusal_;
};

} // namespace studio
