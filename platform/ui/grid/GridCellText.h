#pragma once
// A cell's text in the room of a string object: texts of up to 30 bytes, which most names, types, numbers and
// short comments of a table are, are kept inside it; only longer ones take memory of their own. A grid of a
// hundred thousand rows so makes its texts without allocating for each.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ui {

class GridCellText {
public:
    GridCellText() = default;
    GridCellText(const GridCellText&) = delete;
    GridCellText& operator=(const GridCellText&) = delete;
    ~GridCellText() { Release(); }

    void Assign(std::string_view text);
    void Clear() { Assign({}); }
    std::string_view View() const;

private:
    static constexpr std::size_t InlineCapacity = 30;
    static constexpr std::uint8_t OutOfLine = 0xFF;
    struct Allocated {
        char* data;
        std::size_t size;
    };

    bool IsInline() const { return size_ != OutOfLine; }
    Allocated GetAllocated() const;
    void Release();

    // Either the bytes themselves or an Allocated record, as `size_` says.
    alignas(Allocated) char storage_[InlineCapacity + 1] = {};
    std::uint8_t size_ = 0;
};

} // namespace ui
