#pragma once
// The kinds of system variables: the u32 code of a system-variable table, by which both system databases and the
// attribute tables address a variable (kind, number from 1). Any code not listed is no kind.

#include <cstddef>
#include <cstdint>
#include <span>

namespace common {

using DbVarKind = std::uint32_t;

constexpr DbVarKind DbVarAnalogInput = 0x200;    // ВА
constexpr DbVarKind DbVarDiscreteInput = 0x300;  // ВД
constexpr DbVarKind DbVarDiscreteOutput = 0x400; // ДВ
constexpr DbVarKind DbVarAnalogOutput = 0x500;   // АВ
constexpr DbVarKind DbVarManualInput = 0x600;    // РВ

struct DbVarKindInfo {
    DbVarKind kind;
    const char* controllerFile;       // record file of the controller-database folder
    std::size_t recordSize;           // its record length
    std::uint32_t serverTableCode;    // the server database's table
    std::uint32_t serverValueFieldId; // the server table's value field
};

// The five kinds in the order of their codes (the order of the server database's tables).
std::span<const DbVarKindInfo> DbVarKinds();
// The five kinds in the order the controller database reads its files: 0x200, 0x500, 0x300, 0x400, 0x600.
std::span<const DbVarKind> ControllerFileOrder();
// Null for no kind.
const DbVarKindInfo* FindDbVarKind(DbVarKind kind);
// The kind that the language and the debug protocol number by its prefix: 1 ВА, 2 АВ, 3 РВ, 4 ВД, 5 ДВ; 0 (no
// kind) for any other number.
DbVarKind DbVarKindOfPrefix(int prefixKind);

// The kinds the message functions of the language name by a constant, with their names in messages ("ва" for 1).
struct MessageVariableKind {
    std::int32_t constant;
    DbVarKind kind;
    const char* name;
};

// Null for a constant that names no kind; 0 (no variable) is none of them either.
const MessageVariableKind* FindMessageVariableKind(std::int32_t constant);

} // namespace common
