/*
 * Resolves an operand to storage at each access: system operands give the address of the value
 * itself, which the base WriteByte stores through, while bit operands give a copy and override
 * WriteByte to change the byte.
 */
#include "probe/interpreter/OperandBase.h"

namespace interpreter {

namespace {

// Only the low byte of the value counts: 0x100 clears the mask bits, 0x101 sets them.
void ApplyBit(std::uint8_t* byte, std::uint32_t mask, std::uint32_t value) {
    if ((value & 0xFF) != 0) {
        *byte = static_cast<std::uint8_t>(*byte | mask);
    } else {
        *byte = static_cast<std::uint8_t>(*byte & ~mask);
    }
}

} // namespace

void OperandBase::WriteByte(std::uint32_t value) {
    *static_cast<std::uint8_t*>(GetAddress()) = value & 0xFF;
}

void* SimpleSystemOperand::GetAddress() {
    *changed_ = 1;
    return address_;
}

void* IndexedSystemOperand::GetAddress() {
    const long row = row_.Row();
    return row < 0 ? row_.Scratch() : row_.At(row);
}

void* IndexedSystemChangedOperand::GetAddress() {
    const long row = row_.Row();
    if (row < 0 || firstChanged_ == nullptr) {
        return row_.Scratch();
    }
    // Flags are per row, and asking for the address sets one, even just to read.
    firstChanged_[row] = 1;
    return row_.At(row);
}

void SimpleBitOperand::WriteByte(std::uint32_t value) {
    ApplyBit(byte_, mask_, value);
}

void* SimpleBitOperand::GetAddress() {
    result_ = (*byte_ & mask_) == mask_ ? 1 : 0;
    return &result_;
}

void IndexedBitOperand::WriteByte(std::uint32_t value) {
    ApplyBit(element_.Locate(), mask_, value);
}

void* IndexedBitOperand::GetAddress() {
    result_ = (*element_.Locate() & mask_) == mask_ ? 1 : 0;
    return &result_;
}

} // namespace interpreter
