#pragma once
// The run-time errors of a program: what the instructions cannot carry out and give a defined result for
// instead (an integer division by zero or of the most negative Цел32 by -1, an index outside its array, an
// unknown system-variable number, a return to no instruction, running off the end of the code, a cycle that does
// not end). The first fault since it was last taken is kept with the instruction that met it; execution goes on
// unless the fault ends the cycle. A faulty access is pointed at zeroed scratch storage, so nothing outside the
// designated storage is ever read or written.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace interpreter {

class RuntimeFaults {
public:
    enum class Kind { DivisionByZero, DivisionOverflow, IndexOutOfRange, CodeOverrun, BadReturnAddress, EndlessCycle };
    struct Fault {
        Kind kind;
        std::size_t word; // code word of the instruction that met the fault
    };
    // Large enough for any single access: a text field or global text element of up to 264 bytes.
    static constexpr std::size_t ScratchSize = 512;

    // What a person running the programs is told of a fault of the kind.
    static const char* Text(Kind kind) {
        switch (kind) {
        case Kind::DivisionByZero:
            return "Исключительная ситуация в ПрП - деление на 0";
        case Kind::DivisionOverflow:
            return "Исключительная ситуация в ПрП - переполнение при делении";
        case Kind::IndexOutOfRange:
            return "Исключительная ситуация в ПрП - индекс вне границ массива";
        case Kind::CodeOverrun:
            return "Исключительная ситуация в ПрП - выполнение за концом программы";
        case Kind::BadReturnAddress:
            return "Исключительная ситуация в ПрП - неверный адрес возврата";
        case Kind::EndlessCycle:
            return "Исключительная ситуация в ПрП - цикл программы не завершается";
        }
        return "";
    }

    // Records a fault of the instruction now executing and returns cleared scratch storage.
    std::uint8_t* Report(Kind kind) {
        if (!first_) {
            first_ = Fault{kind, instructionWord_};
        }
        ++count_;
        scratch_.fill(0);
        return scratch_.data();
    }

    void SetInstructionWord(std::size_t word) { instructionWord_ = word; }
    std::optional<Fault> Take() {
        std::optional<Fault> fault = first_;
        first_.reset();
        return fault;
    }
    bool HasFault() const { return first_.has_value(); }
    std::uint64_t Count() const { return count_; }

private:
    alignas(16) std::array<std::uint8_t, ScratchSize> scratch_{};
    std::optional<Fault> first_;
    std::size_t instructionWord_ = 0;
    std::uint64_t count_ = 0;
};

} // namespace interpreter
