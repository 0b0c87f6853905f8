#pragma once

// Kinds of system variables: the token codes of their two-letter prefixes.
namespace frontend::SystemVariableKind {

inline constexpr int VA = 290;  // "ВА"
inline constexpr int AV = 291;  // "АВ"
inline constexpr int RV = 292;  // "РВ"
inline constexpr int VD = 293;  // "ВД"
inline constexpr int DV = 294;  // "ДВ"
inline constexpr int PV = 295;  // "ПВ"
inline constexpr int PTS = 296; // "ПЦ"
inline constexpr int PL = 297;  // "ПЛ"
inline constexpr int TS = 298;  // "ТС"
inline constexpr int TM = 299;  // "ТМ"
inline constexpr int TCH = 300; // "ТЧ"

// The data type of a system variable of the kind; 0 for a code that is no kind.
int DataTypeOf(int kind);

} // namespace frontend::SystemVariableKind
