#pragma once
// Value operands that must be located at every access: an element chosen by an index variable, a bit of a
// byte, a system-database value whose change is flagged for writing back. The interpreter reads and writes
// through GetAddress and hands logical values to WriteByte.
//
// Every indexed operand checks its index at each access against the storage it designates (the index is a
// 1-based int16 read at the moment of access) and, outside it, reports an IndexOutOfRange fault and
// designates scratch storage instead.

#include "probe/interpreter/RuntimeFaults.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>

namespace interpreter {

using RowMap = std::map<std::uint16_t, std::uint16_t>;

class OperandBase {
public:
    virtual ~OperandBase() = default;
    virtual void WriteByte(std::uint32_t value);
    virtual void* GetAddress() = 0;
};

// The checked position of an element: base + (index - 1) * stride, `access` bytes of which must lie within
// the `limit` bytes from base.
class IndexedElement {
public:
    IndexedElement(std::uint8_t* base, std::uint32_t stride, const std::int16_t* index, std::size_t limit,
                   std::size_t access, RuntimeFaults& faults)
        : base_(base), stride_(stride), index_(index), count_(Count(base, stride, limit, access)), faults_(faults) {}

    // Inline wherever the interpreter's loop reaches them: a call (through the module's symbol table) would cost
    // more than the access.
    [[gnu::always_inline]] std::uint8_t* Locate() const { return LocateIndex(*index_); }
    // The element of an index already read from the index variable.
    [[gnu::always_inline]] std::uint8_t* LocateIndex(std::int16_t index) const {
        return LocateIndex(index, [] {});
    }
    // The same, telling `met` first when the access meets a fault, so that the interpreter knows it from a flag of its
    // own instead of reading the fault record.
    template <class Met> [[gnu::always_inline]] std::uint8_t* Locate(const Met& met) const {
        return LocateIndex(*index_, met);
    }
    template <class Met> [[gnu::always_inline]] std::uint8_t* LocateIndex(std::int16_t index, const Met& met) const {
        // Index 0 wraps to the largest position, beyond every count.
        const std::uint32_t position = static_cast<std::uint16_t>(index) - 1u;
        if (position >= count_) {
            met();
            return faults_.Report(RuntimeFaults::Kind::IndexOutOfRange);
        }
        return base_ + static_cast<std::size_t>(position) * stride_;
    }
    // Whether the index variable lies there.
    bool ReadsIndexAt(const void* place) const { return index_ == place; }

private:
    // How many indices, from 1, designate an element within the limit; counted once, so that an access compares
    // the index alone.
    static std::uint32_t Count(const std::uint8_t* base, std::uint32_t stride, std::size_t limit, std::size_t access) {
        constexpr std::size_t indices = UINT16_MAX;
        if (base == nullptr || access > limit) {
            return 0;
        }
        return static_cast<std::uint32_t>(stride == 0 ? indices : std::min((limit - access) / stride + 1, indices));
    }

    std::uint8_t* base_;
    std::uint32_t stride_;
    const std::int16_t* index_;
    std::uint32_t count_;
    RuntimeFaults& faults_;
};

// The position of a server-database row chosen by an index variable through the program's row map; a number
// the map does not hold is a fault, never row 0.
class IndexedRow {
public:
    IndexedRow(std::uint8_t* base, std::uint32_t stride, const std::int16_t* index, const RowMap& rows,
               RuntimeFaults& faults)
        : base_(base), stride_(stride), index_(index), rows_(rows), faults_(faults) {}

    // The row, or -1 after reporting the fault.
    long Row() const {
        const auto found = rows_.find(static_cast<std::uint16_t>(*index_));
        if (found == rows_.end() || base_ == nullptr) {
            faults_.Report(RuntimeFaults::Kind::IndexOutOfRange);
            return -1;
        }
        return found->second;
    }
    std::uint8_t* At(long row) const { return base_ + static_cast<std::size_t>(row) * stride_; }
    std::uint8_t* Scratch() const { return faults_.Report(RuntimeFaults::Kind::IndexOutOfRange); }

private:
    std::uint8_t* base_;
    std::uint32_t stride_;
    const std::int16_t* index_;
    const RowMap& rows_;
    RuntimeFaults& faults_;
};

class IndexedOperand final : public OperandBase {
public:
    explicit IndexedOperand(const IndexedElement& element) : element_(element) {}
    void* GetAddress() override { return element_.Locate(); }
    const IndexedElement& Element() const { return element_; }

private:
    IndexedElement element_;
};

class SimpleSystemOperand : public OperandBase {
public:
    SimpleSystemOperand(void* address, std::uint32_t* changed) : address_(address), changed_(changed) {}
    void* GetAddress() override;

private:
    void* address_;
    std::uint32_t* changed_;
};

class IndexedSystemOperand : public OperandBase {
public:
    explicit IndexedSystemOperand(const IndexedRow& row) : row_(row) {}
    void* GetAddress() override;

private:
    IndexedRow row_;
};

class IndexedSystemChangedOperand : public OperandBase {
public:
    IndexedSystemChangedOperand(const IndexedRow& row, std::uint32_t* firstChanged)
        : row_(row), firstChanged_(firstChanged) {}
    void* GetAddress() override;

private:
    IndexedRow row_;
    std::uint32_t* firstChanged_;
};

// A boolean held in the mask bits of a byte: reads as 1 only when every mask bit is set.
class SimpleBitOperand : public OperandBase {
public:
    SimpleBitOperand(std::uint8_t* byte, std::uint32_t mask) : byte_(byte), mask_(mask) {}
    void WriteByte(std::uint32_t value) override;
    void* GetAddress() override;

private:
    std::uint8_t* byte_;
    std::uint32_t mask_;
    std::uint8_t result_ = 0;
};

class IndexedBitOperand : public OperandBase {
public:
    IndexedBitOperand(const IndexedElement& element, std::uint32_t mask) : element_(element), mask_(mask) {}
    void WriteByte(std::uint32_t value) override;
    void* GetAddress() override;

private:
    IndexedElement element_;
    std::uint32_t mask_;
    std::uint8_t result_ = 0;
};

} // namespace interpreter
