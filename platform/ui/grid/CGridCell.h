#pragma once
// The usual cell: its own text, item data, colours, format, font and margin, where "its own" may mean "the
// default cell's": format, margin and font follow the default cell at every use until the cell is given one.

#include "platform/ui/grid/CGridCellBase.h"
#include "platform/ui/grid/GridCellText.h"

namespace ui {

class CGridCell : public CGridCellBase {
public:
    static constexpr std::uint32_t FollowDefault = 0xFFFFFFFF;

    void SetText(std::string_view text) override { text_.Assign(text); }
    void SetImage(int image) override { image_ = image; }
    void SetData(std::intptr_t data) override { data_ = data; }
    void SetFormat(std::uint32_t format) override { format_ = format; }
    void SetTextClr(COLORREF colour) override { textColour_ = colour; }
    void SetBackClr(COLORREF colour) override { backColour_ = colour; }
    void SetFont(const GridFont* font) override;
    void SetMargin(unsigned margin) override { margin_ = margin; }
    void SetGrid(GridModel* grid) override { grid_ = grid; }
    void SetEditMode(int mode) override { editMode_ = mode; }
    void SetRecordId(int id) override { recordId_ = id; }

    std::string_view GetText() const override { return text_.View(); }
    int GetImage() const override { return image_; }
    std::intptr_t GetData() const override { return data_; }
    std::uint32_t GetFormat() const override;
    COLORREF GetTextClr() const override { return textColour_; }
    COLORREF GetBackClr() const override { return backColour_; }
    const GridFont* GetFont() const override;
    GridModel* GetGrid() const override { return grid_; }
    unsigned GetMargin() const override;
    int GetEditMode() const override { return editMode_; }
    int GetRecordId() const override { return recordId_; }

    bool IsDefaultFont() const override { return !font_; }
    bool IsEditing() const override { return editing_; }

    // Back to a new cell's values; the item data and the edit mode stay.
    void Reset() override;
    bool BeginEdit() override;
    void OnEndEdit() override { editing_ = false; }

private:
    GridCellText text_;
    std::intptr_t data_ = 0;
    int image_ = -1;
    std::uint32_t format_ = FollowDefault;
    COLORREF textColour_ = CLR_DEFAULT;
    COLORREF backColour_ = CLR_DEFAULT;
    std::unique_ptr<GridFont> font_;
    unsigned margin_ = FollowDefault;
    bool editing_ = false;
    GridModel* grid_ = nullptr;
    int editMode_ = EditAny;
    int recordId_ = 0;
};

} // namespace ui
