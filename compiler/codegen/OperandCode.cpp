/*
 * Assembles one operand through chained calls and writes it into the code image. Word and Dword
 * append payload items, IndexedBy sets the index cell, and Emit writes the operand code, the items
 * in the order they were added, and the index last.
 */
#include "compiler/codegen/OperandCode.h"

#include "compiler/codegen/OperandKind.h"

#include <span>
#include <stdexcept>

namespace codegen {

OperandCode OperandCode::Local(std::uint32_t offset) {
    OperandCode operand(OperandKind::LocalCell);
    operand.Dword(offset);
    return operand;
}

OperandCode OperandCode::Global(std::uint32_t globalId, std::uint32_t offset) {
    OperandCode operand(OperandKind::Global);
    operand.Dword(globalId).Dword(offset);
    return operand;
}

OperandCode& OperandCode::Word(std::uint16_t value) {
    return Add({value, false});
}

OperandCode& OperandCode::Dword(std::uint32_t value) {
    return Add({value, true});
}

OperandCode& OperandCode::Add(Item item) {
    // The check precedes the write, so a fifth item throws and leaves the four stored ones
    // untouched.
    if (itemCount_ == MaxItems) {
        throw std::length_error("an operand of the code holds at most four items");
    }
    items_[itemCount_++] = item;
    return *this;
}

OperandCode& OperandCode::IndexedBy(std::uint32_t indexCell) {
    indexCell_ = indexCell;
    return *this;
}

void OperandCode::Emit(CodeImage& image) const {
    image.EmitOperandCode(kind_);
    for (const Item& item : std::span(items_.data(), itemCount_)) {
        if (item.isDword) {
            image.EmitDword(item.value);
        } else {
            image.EmitWord(static_cast<std::uint16_t>(item.value));
        }
    }
    if (indexCell_) {
        image.EmitLocalOperand(*indexCell_);
    }
}

// An indexed operand gives nothing, since its cell is known only when the code runs.
std::optional<std::uint32_t> OperandCode::LocalCell() const {
    if (kind_ == OperandKind::LocalCell && !indexCell_ && itemCount_ == 1) {
        return items_[0].value;
    }
    return std::nullopt;
}

} // namespace codegen
