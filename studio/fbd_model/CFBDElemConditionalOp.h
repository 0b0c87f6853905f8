#pragma once
// The IF block: a container of two sections, "    ЕСЛИ" above a movable divider and "    ИНАЧЕ" below it. The
// divider is an absolute scheme coordinate within the block; it moves with the block, and a resize never brings
// an edge nearer to it than half the minimum height.

#include "studio/fbd_model/CFBDNamedBlock.h"

#include <memory>

namespace studio {

class CFBDElemConditionalOp final : public CFBDNamedBlock {
public:
    CFBDElemConditionalOp(const fbdformat::FbdRecord& style, const fbdformat::FbdRecord& record);
    CFBDElemConditionalOp(const fbdformat::FbdRecord& style, const CFBDElemConditionalOp& source);
    CFBDElemConditionalOp(NewElement, const fbdformat::FbdRecord& style);
    CFBDElemConditionalOp(const CFBDElemConditionalOp&) = delete;
    // The new block is as high as its minimum needs at least, and divided in the middle.
    static std::unique_ptr<CFBDElemConditionalOp> CreateNew(const fbdformat::FbdRecord& style);

    void Accept(CFBDSchemeVisitor& visitor) override;
    // 1 for the lower section, from the divider down, else 0.
    int32_t HitSectionDivider(int32_t x, int32_t y) const override;
    FbdRect GetSectionDividerRect(int32_t section) const override;
    void MoveTo(int32_t x, int32_t y) override;
    FbdRect GetResizedRect(int32_t dx, int32_t dy) const override;
    void Relayout() override;

    // The band 3 units either side of the divider, where a drag of it starts.
    bool HitDivider(int32_t x, int32_t y) const;
    // Moves the divider by dy, never above the top plus half the base minimum height; the block grows or
    // shrinks by the distance the divider moved.
    void MoveDivider(int32_t dx, int32_t dy);
    // How far MoveDivider by dy moves the divider.
    int32_t GetDividerMove(int32_t dy) const;
    int32_t GetDividerY() const { return divider_; }

protected:
    void ReadFields(const fbdformat::FbdRecord& record) override;
    void WriteFields(fbdformat::FbdRecord& record) const override;
    void CreateContacts() override;

private:
    int32_t divider_ = 0;
};

} // namespace studio
