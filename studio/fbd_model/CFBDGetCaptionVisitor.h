#pragma once
// The text an element is found by: the name or text it shows. Kinds that show no text of their own, and lines,
// give an empty caption. One visitor serves a whole scheme; each visit replaces the caption.

#include "studio/fbd_model/CFBDSchemeVisitor.h"

#include <string>

namespace studio {

class CFBDElement;

class CFBDGetCaptionVisitor final : public CFBDSchemeVisitorDefault {
public:
    const std::string& GetCaption() const { return caption_; }

    void VisitConnection(CFBDConnection* connection) override;
#define FBD_ELEMENT_KIND(Kind) void Visit##Kind(CFBDElem##Kind* element) override;
#include "studio/fbd_model/FbdElementKinds.def"

private:
    void TakeText(const CFBDElement& element);

    std::string caption_;
};

} // namespace studio
