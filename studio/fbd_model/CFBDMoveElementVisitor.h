#pragma once
// Moves the selected elements by an offset. An element whose container stays behind joins the container the
// selection was dropped in; its lines to elements that do not move either follow it or, when their ends now
// lie in different containers, are deleted. Lines whose both ends move are the editor's to move.

#include "studio/fbd_model/FbdElementVisitor.h"
#include "studio/fbd_model/FbdGeometry.h"

#include <cstdint>

namespace studio {

class FbdSchemeDocument;

class CFBDMoveElementVisitor final : public FbdElementVisitor {
public:
    // Without a document the visitor changes nothing.
    void SetDocument(FbdSchemeDocument* document) { document_ = document; }
    void SetOffset(FbdPoint offset) { offset_ = offset; }
    // The container the moved elements join: 0 for the scheme itself, else an IF or FOR block and its section.
    void SetOwnerKind(int32_t kind) { ownerKind_ = kind; }
    void SetOwnerId(int32_t id) { ownerId_ = id; }
    void SetOwnerSection(int32_t section) { ownerSection_ = section; }
    // The move that follows a drag of an IF block's divider: only down or up, every element keeps its container,
    // and each moved element is written at once.
    void SetVerticalOnly(bool verticalOnly) { verticalOnly_ = verticalOnly; }

protected:
    void VisitElement(CFBDElement& element) override;

private:
    void MoveLines(const CFBDElement& element, FbdPoint applied);

    int32_t ownerKind_ = 0;
    int32_t ownerId_ = 0;
    int32_t ownerSection_ = 0;
    FbdPoint offset_;
    bool verticalOnly_ = false;
    FbdSchemeDocument* document_ = nullptr;
};

} // namespace studio
