#pragma once
// An operand as the code holds it: the operand code, its payload of 16-bit and 32-bit items, and for an indexed
// operand the data-area cell of its index, written after the payload as an operand of its own.

#include "compiler/codegen/CodeImage.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace codegen {

class OperandCode {
public:
    struct Item {
        std::uint32_t value;
        bool isDword;
    };

    explicit OperandCode(std::uint16_t kind) : kind_(kind) {}

    static OperandCode Local(std::uint32_t offset);
    static OperandCode Global(std::uint32_t globalId, std::uint32_t offset);

    OperandCode& Word(std::uint16_t value);
    OperandCode& Dword(std::uint32_t value);
    OperandCode& IndexedBy(std::uint32_t indexCell);

    void Emit(CodeImage& image) const;

    std::uint16_t Kind() const { return kind_; }
    // The data-area cell of a plain local operand.
    std::optional<std::uint32_t> LocalCell() const;

private:
    // No operand of the code has more items; an operand is made for nearly every one the code generator meets and
    // copied as it goes, so its items stay inside it.
    static constexpr std::size_t MaxItems = 4;

    OperandCode& Add(Item item);

    std::uint16_t kind_;
    std::uint8_t itemCount_ = 0;
    std::array<Item, MaxItems> items_{};
    std::optional<std::uint32_t> indexCell_;
};

} // namespace codegen
