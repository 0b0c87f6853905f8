#pragma once
// The run-time-system code: the low byte of a target's m_rts, and the word at offset 12 of a code file's head.
// It chooses the translator's code generator and the debuggers' mode. The old run-times (1 and 2) take the old
// code format; the current ones (3 and 4) the code and debug-information files that the interpreter runs.
// Controllers (1 and 3) keep their variables in the controller database and the texts of their code files in
// OEM 866; operator stations (2 and 4) work on the SCADA server's database, with texts in Windows-1251.

#include "common/FileBaseEx.h"

#include <cstdint>

namespace common {

enum RtsCode : std::uint8_t {
    OldControllerRts = 1,
    OldStationRts = 2,
    ControllerRts = 3,
    StationRts = 4,
};

// The code of a target; the high byte of m_rts names a run-time system of the target catalogue.
constexpr RtsCode RtsCodeOf(std::uint16_t m_rts) {
    return static_cast<RtsCode>(m_rts & 0xFF);
}

constexpr bool IsControllerRts(std::uint32_t code) {
    return code == OldControllerRts || code == ControllerRts;
}

constexpr bool IsOldRts(std::uint32_t code) {
    return code == OldControllerRts || code == OldStationRts;
}

// How the texts of a code file made for `code` are stored.
constexpr StringConversion CodeFileTextConversion(std::uint32_t code) {
    return IsControllerRts(code) ? StringConversion::AnsiToOem : StringConversion::None;
}

} // namespace common
