#pragma once

#include "compiler/frontend/DataType.h"
#include "compiler/frontend/OperatorCode.h"
#include "compiler/frontend/SystemVariableKind.h"

// Token codes of the language: the parser's terminal symbols. A single character that is no token of its
// own is returned as its own code; 0 is the end of the input. Operator, prefix and type-keyword codes are
// taken from OperatorCode, SystemVariableKind and DataType.
namespace frontend::Token {

inline constexpr int EndOfInput = 0;
inline constexpr int If = 258;                                      // "Если"
inline constexpr int ElseIf = 259;                                  // "Иначе_Если"
inline constexpr int Else = 260;                                    // "Иначе"
inline constexpr int For = 261;                                     // "Для"
inline constexpr int Break = 262;                                   // "Прервать"
inline constexpr int Program = 263;                                 // "Программа"
inline constexpr int Procedure = 264;                               // "Процедура"
inline constexpr int Function = 265;                                // "Функция"
inline constexpr int Algoblock = 266;                               // "Алгоблок"
inline constexpr int Inputs = 267;                                  // "Входные_Переменные"
inline constexpr int Outputs = 268;                                 // "Выходные_Переменные"
inline constexpr int Return = 269;                                  // "Выход"
inline constexpr int Variables = 270;                               // "Переменные"
inline constexpr int Constants = 271;                               // "Константы"
inline constexpr int Begin = 272;                                   // "Начало"
inline constexpr int End = 273;                                     // "Конец"
inline constexpr int TimerOn = 274;                                 // "Вкл"
inline constexpr int TimerOff = 275;                                // "Выкл"
inline constexpr int Not = OperatorCode::Not;                       // "!"
inline constexpr int Plus = OperatorCode::Plus;                     // "+"
inline constexpr int Minus = OperatorCode::Minus;                   // "-"
inline constexpr int Multiply = OperatorCode::Multiply;             // "*"
inline constexpr int Divide = OperatorCode::Divide;                 // "/"
inline constexpr int Less = OperatorCode::Less;                     // "<"
inline constexpr int Greater = OperatorCode::Greater;               // ">"
inline constexpr int Equal = OperatorCode::Equal;                   // "="
inline constexpr int NotEqual = OperatorCode::NotEqual;             // "#"
inline constexpr int LessOrEqual = OperatorCode::LessOrEqual;       // "<="
inline constexpr int GreaterOrEqual = OperatorCode::GreaterOrEqual; // ">="
inline constexpr int And = OperatorCode::And;                       // "&"
inline constexpr int Or = OperatorCode::Or;                         // "|"
inline constexpr int ExclusiveOr = OperatorCode::ExclusiveOr;       // "^"
inline constexpr int PrefixVA = SystemVariableKind::VA;             // "ВА"
inline constexpr int PrefixAV = SystemVariableKind::AV;             // "АВ"
inline constexpr int PrefixRV = SystemVariableKind::RV;             // "РВ"
inline constexpr int PrefixVD = SystemVariableKind::VD;             // "ВД"
inline constexpr int PrefixDV = SystemVariableKind::DV;             // "ДВ"
inline constexpr int PrefixPV = SystemVariableKind::PV;             // "ПВ"
inline constexpr int PrefixPTS = SystemVariableKind::PTS;           // "ПЦ"
inline constexpr int PrefixPL = SystemVariableKind::PL;             // "ПЛ"
inline constexpr int PrefixTS = SystemVariableKind::TS;             // "ТС"
inline constexpr int PrefixTM = SystemVariableKind::TM;             // "ТМ"
inline constexpr int PrefixTCH = SystemVariableKind::TCH;           // "ТЧ"
inline constexpr int TypeInteger = DataType::Integer;               // "Цел"
inline constexpr int TypeReal = DataType::Real;                     // "Вещ"
inline constexpr int TypeLogical = DataType::Logical;               // "Лог"
inline constexpr int TypeString = DataType::String;                 // "Стр"
inline constexpr int TypeInteger8 = DataType::Integer8;             // "Цел8"
inline constexpr int TypeInteger16 = DataType::Integer16;           // "Цел16"
inline constexpr int TypeInteger32 = DataType::Integer32;           // "Цел32"
inline constexpr int TypeInteger64 = DataType::Integer64;           // known to the grammar, never scanned
inline constexpr int TypeReal32 = DataType::Real32;                 // "Вещ32"
inline constexpr int TypeReal64 = DataType::Real64;                 // "Вещ64"
inline constexpr int Attribute = 315;                               // "." and the letter A before a digit
inline constexpr int Integer = 316;
inline constexpr int Real = 317;
inline constexpr int StringLiteral = 318;
inline constexpr int Identifier = 319;
inline constexpr int Range = 320; // "..."
inline constexpr int LineEnd = 321;

} // namespace frontend::Token
