/*
 * Carries the name font through styling, row reading and writing, and copying; the base class
 * handles the shared look when styling and copying.
 */
#include "studio/fbd_model/CFBDNamedBlock.h"

using fbdformat::FbdField;

namespace studio {

bool CFBDNamedBlock::ApplyStyle(const fbdformat::FbdRecord& style) {
    CFBDElement::ApplyStyle(style);
    nameFont_ = ReadFont(style, FieldName(StylePrefix(), "Name"));
    commentedNameColor_ = style.GetInt(FbdField::FBDIsCommentNameColor);
    return true;
}

void CFBDNamedBlock::ReadFields(const fbdformat::FbdRecord& record) {
    nameFont_ = ReadFont(record, "FBDName");
}

void CFBDNamedBlock::WriteFields(fbdformat::FbdRecord& record) const {
    WriteFont(record, "FBDName", nameFont_);
}

void CFBDNamedBlock::CopyStyleFrom(const CFBDElement& source) {
    CFBDElement::CopyStyleFrom(source);
    // The cast is unchecked, so the source must itself be a named block.
    nameFont_ = static_cast<const CFBDNamedBlock&>(source).nameFont_;
}

} // namespace studio
