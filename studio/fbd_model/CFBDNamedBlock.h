#pragma once
// An element with a name font, in which its caption is written, and the colour of that while it is commented.

#include "studio/fbd_model/CFBDElement.h"

namespace studio {

class CFBDNamedBlock : public CFBDElement {
public:
    bool ApplyStyle(const fbdformat::FbdRecord& style) override;

    const FbdFont& GetNameFont() const { return nameFont_; }
    void SetNameFont(const FbdFont& font) { nameFont_ = font; }
    int32_t GetCommentedNameColor() const { return commentedNameColor_; }

protected:
    using CFBDElement::CFBDElement;
    CFBDNamedBlock(const CFBDNamedBlock& source) = default;

    void ReadFields(const fbdformat::FbdRecord& record) override;
    void WriteFields(fbdformat::FbdRecord& record) const override;
    void CopyStyleFrom(const CFBDElement& source) override;

    FbdFont nameFont_;
    int32_t commentedNameColor_ = 0;
};

} // namespace studio
