/*
 * The text font comes from a style or a record and is written back to the record, while the
 * commented colour is taken from the style alone.
 */
#include "studio/fbd_model/CFBDTextElement.h"

using fbdformat::FbdField;

namespace studio {

bool CFBDTextElement::ApplyStyle(const fbdformat::FbdRecord& style) {
    CFBDElement::ApplyStyle(style);
    textFont_ = ReadFont(style, FieldName(StylePrefix(), "Text"));
    commentedTextColor_ = style.GetInt(FbdField::FBDIsCommentTextColor);
    return true;
}

void CFBDTextElement::ReadFields(const fbdformat::FbdRecord& record) {
    textFont_ = ReadFont(record, "FBDText");
}

void CFBDTextElement::WriteFields(fbdformat::FbdRecord& record) const {
    WriteFont(record, "FBDText", textFont_);
}

void CFBDTextElement::CopyStyleFrom(const CFBDElement& source) {
    CFBDElement::CopyStyleFrom(source);
    // The cast is unchecked, so the source must itself be a CFBDTextElement.
    textFont_ = static_cast<const CFBDTextElement&>(source).textFont_;
}

} // namespace studio
