#pragma once
// Comments the selected elements and lines out of the program, or takes them back in, and writes every object
// it changes through the document's scheme. Commenting an element comments its lines as well; taking an element
// back in takes back those of its lines that lead to an element still in the program.

#include "studio/fbd_model/FbdElementVisitor.h"

#include <cstdint>

namespace studio {

class CFBDElement;
class FbdSchemeDocument;

class CFbdElementsCommenting final : public FbdElementVisitor {
public:
    enum Mode : int32_t { Uncomment = 0, Comment = 1 };

    // Without a document the visitor changes nothing.
    void SetDocument(FbdSchemeDocument* document) { document_ = document; }
    // 1 comments; any other value uncomments.
    void SetMode(int32_t mode) { mode_ = mode; }

    void VisitConnection(CFBDConnection* connection) override;
    // A comment stays as it is.
    void VisitComment(CFBDElemComment*) override {}

protected:
    void VisitElement(CFBDElement& element) override;

private:
    void WriteLine(const CFBDConnection& line);

    FbdSchemeDocument* document_ = nullptr;
    int32_t mode_ = Comment;
};

} // namespace studio
