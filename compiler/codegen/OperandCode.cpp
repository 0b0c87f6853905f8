#include "compiler/codegen/OperandCode.h"

#include "compiler/codegen/OperandKind.h"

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
    payload_.push_back({value, false});
    return *this;
}

OperandCode& OperandCode::Dword(std::uint32_t value) {
    payload_.push_back({value, true});
    return *this;
}

OperandCode& OperandCode::IndexedBy(std::uint32_t indexCell) {
    indexCell_ = indexCell;
    return *this;
}

void OperandCode::Emit(CodeImage& image) const {
    image.EmitOperandCode(kind_);
    for (const Item& item : payload_) {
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

std::optional<std::uint32_t> OperandCode::LocalCell() const {
    if (kind_ == OperandKind::LocalCell && !indexCell_ && payload_.size() == 1) {
        return payload_[0].value;
    }
    return std::nullopt;
}

} // namespace codegen
