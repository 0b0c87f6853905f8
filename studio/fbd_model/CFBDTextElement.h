#pragma once
// An element with a text font, in which its texts are written, and the colour of that while it is commented.

#include "studio/fbd_model/CFBDElement.h"

namespace studio {

class CFBDTextElement : public CFBDElement {
public:
    bool ApplyStyle(const fbdformat::FbdRecord& style) override;

    const FbdFont& GetTextFont() const { return textFont_; }
    void SetTextFont(const FbdFont& font) { textFont_ = font; }
    int32_t GetCommentedTextColor() const { return commentedTextColor_; }

protected:
    using CFBDElement::CFBDElement;
    CFBDTextElement(const CFBDTextElement& source) = default;

    void ReadFields(const fbdformat::FbdRecord& record) override;
    void WriteFields(fbdformat::FbdRecord& record) const override;
    void CopyStyleFrom(const CFBDElement& source) override;

    FbdFont textFont_;
    int32_t commentedTextColor_ = 0;
};

} // namespace studio
