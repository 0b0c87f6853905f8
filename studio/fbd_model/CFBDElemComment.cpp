/*
 * Adds a text string to the base text element and carries it through loading, saving, copying and
 * creation, with the base part handled first each time.
 */
#include "studio/fbd_model/CFBDElemComment.h"

#include "studio/fbd_model/CFBDSchemeVisitor.h"

using fbdformat::FbdField;

namespace studio {

namespace {

constexpr CFBDElement::Size CommentMinimum{80, 20};

} // namespace

CFBDElemComment::CFBDElemComment(const fbdformat::FbdRecord& style, const fbdformat::FbdRecord& record)
    : CFBDTextElement(fbdformat::FbdCommentKind, record.RecordId(), CommentMinimum) {
    BuildFromRecord(style, record);
}

CFBDElemComment::CFBDElemComment(const fbdformat::FbdRecord& style, const CFBDElemComment& source)
    : CFBDTextElement(source), text_(source.text_) {
    BuildAsCopy(style, source);
}

CFBDElemComment::CFBDElemComment(NewElement, const fbdformat::FbdRecord& style, std::string text)
    : CFBDTextElement(fbdformat::FbdCommentKind, 0, CommentMinimum), text_(std::move(text)) {
    // The level is set before the build, so BuildNew already works on an element at level 0.
    SetLevel(0);
    BuildNew(style);
}

std::unique_ptr<CFBDElemComment> CFBDElemComment::CreateNew(const fbdformat::FbdRecord& style, std::string text) {
    return std::make_unique<CFBDElemComment>(NewElement{}, style, std::move(text));
}

void CFBDElemComment::Accept(CFBDSchemeVisitor& visitor) {
    visitor.VisitComment(this);
}

void CFBDElemComment::ReadFields(const fbdformat::FbdRecord& record) {
    CFBDTextElement::ReadFields(record);
    text_ = record.GetText(FbdField::FBDText);
}

void CFBDElemComment::WriteFields(fbdformat::FbdRecord& record) const {
    CFBDTextElement::WriteFields(record);
    // This is the field ReadFields takes the text from; the two must change together, or saved
    // text is lost on reload.
    record.SetText(FbdField::FBDText, text_);
}

} // namespace studio
