#pragma once
// The four tables from which the generator picks an instruction by operator and data type. Each is built on
// first use and kept for the life of the process; a lookup without entry yields 0, which the generator reports
// as a code generation error. Цел64 (308) shares the Цел32 codes of the operations and moves and has
// conversion codes of its own.

#include <cstdint>

namespace codegen {

class MoveOpcodeTable {
public:
    // Whether the executor must resolve the source, the target or both (indexed operands, controller BOOL
    // attributes, STRING attributes, database variables of a workstation).
    enum class Form { Plain, ResolvedSource, ResolvedTarget, BothResolved };

    static std::uint16_t Find(int dataType, Form form);
};

class UnaryOpcodeTable {
public:
    static std::uint16_t Find(int operatorCode, int dataType);
};

class BinaryOpcodeTable {
public:
    // dataType is the common type of the two operands.
    static std::uint16_t Find(int operatorCode, int dataType);
};

class ConversionOpcodeTable {
public:
    static std::uint16_t Find(int fromDataType, int toDataType);
};

} // namespace codegen
