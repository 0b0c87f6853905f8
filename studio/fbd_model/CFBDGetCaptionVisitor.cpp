/*
 * Each visit overwrites caption_, which the caller reads through GetCaption before the next visit
 * replaces it. Some kinds hand their element to TakeText, while procedure calls and variables fill
 * the caption in their own way. The remaining visits clear the string, so that a reused visitor
 * does not report the text of the element before.
 */
#include "studio/fbd_model/CFBDGetCaptionVisitor.h"

#include "studio/fbd_model/CFBDElemConstant.h"
#include "studio/fbd_model/CFBDElemDataArray.h"
#include "studio/fbd_model/CFBDElemExpression.h"
#include "studio/fbd_model/CFBDElemFunction.h"
#include "studio/fbd_model/CFBDElemProcedureCall.h"
#include "studio/fbd_model/CFBDElemVariable.h"
#include "studio/fbd_model/CFBDElemVariableDA.h"

namespace studio {

// GetText is virtual, so a kind's own override supplies the text although the parameter is the
// base class.
void CFBDGetCaptionVisitor::TakeText(const CFBDElement& element) {
    caption_ = element.GetText();
}

void CFBDGetCaptionVisitor::VisitConnection(CFBDConnection*) {
    caption_.clear();
}

void CFBDGetCaptionVisitor::VisitBlockOrder(CFBDElemBlockOrder*) {
    caption_.clear();
}

void CFBDGetCaptionVisitor::VisitMessage(CFBDElemMessage*) {
    caption_.clear();
}

void CFBDGetCaptionVisitor::VisitDataArray(CFBDElemDataArray* element) {
    TakeText(*element);
}

void CFBDGetCaptionVisitor::VisitConditionalOp(CFBDElemConditionalOp*) {
    caption_.clear();
}

void CFBDGetCaptionVisitor::VisitSequenceOp(CFBDElemSequenceOp*) {
    caption_.clear();
}

void CFBDGetCaptionVisitor::VisitExit(CFBDElemExit*) {
    caption_.clear();
}

void CFBDGetCaptionVisitor::VisitBreak(CFBDElemBreak*) {
    caption_.clear();
}

void CFBDGetCaptionVisitor::VisitComment(CFBDElemComment*) {
    caption_.clear();
}

void CFBDGetCaptionVisitor::VisitExpression(CFBDElemExpression* element) {
    TakeText(*element);
}

void CFBDGetCaptionVisitor::VisitFunction(CFBDElemFunction* element) {
    TakeText(*element);
}

void CFBDGetCaptionVisitor::VisitProcedureCall(CFBDElemProcedureCall* element) {
    // The procedure's name alone, read from the call's parameters instead of GetText.
    caption_ = element->GetParameters().procedureName;
}

void CFBDGetCaptionVisitor::VisitConstant(CFBDElemConstant* element) {
    TakeText(*element);
}

void CFBDGetCaptionVisitor::VisitVariableDA(CFBDElemVariableDA* element) {
    TakeText(*element);
}

// A database variable by its short name, an array element with its index, any other by its name.
void CFBDGetCaptionVisitor::VisitVariable(CFBDElemVariable* element) {
    // The text comes back through the argument, with no clear beforehand.
    element->GetShortDbName(caption_);
}

} // namespace studio
