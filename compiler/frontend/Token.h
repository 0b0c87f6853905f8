#pragma once

// Token codes of the language: the parser's terminal symbols. A single character that is no token of its
// own is returned as its own code; 0 is the end of the input. Operator, prefix and type-keyword codes are
// the same numbers as OperatorCode, SystemVariableKind and DataType.
namespace frontend::Token {

inline constexpr int EndOfInput = 0;
inline constexpr int If = 258;             // "Если"
inline constexpr int ElseIf = 259;         // "Иначе_Если"
inline constexpr int Else = 260;           // "Иначе"
inline constexpr int For = 261;            // "Для"
inline constexpr int Break = 262;          // "Прервать"
inline constexpr int Program = 263;        // "Программа"
inline constexpr int Procedure = 264;      // "Процедура"
inline constexpr int Function = 265;       // "Функция"
inline constexpr int Algoblock = 266;      // "Алгоблок"
inline constexpr int Inputs = 267;         // "Входные_Переменные"
inline constexpr int Outputs = 268;        // "Выходные_Переменные"
inline constexpr int Return = 269;         // "Выход"
inline constexpr int Variables = 270;      // "Переменные"
inline constexpr int Constants = 271;      // "Константы"
inline constexpr int Begin = 272;          // "Начало"
inline constexpr int End = 273;            // "Конец"
inline constexpr int TimerOn = 274;        // "Вкл"
inline constexpr int TimerOff = 275;       // "Выкл"
inline constexpr int Not = 276;            // "!"
inline constexpr int Plus = 277;           // "+"
inline constexpr int Minus = 278;          // "-"
inline constexpr int Multiply = 279;       // "*"
inline constexpr int Divide = 280;         // "/"
inline constexpr int Less = 281;           // "<"
inline constexpr int Greater = 282;        // ">"
inline constexpr int Equal = 283;          // "="
inline constexpr int NotEqual = 284;       // "#"
inline constexpr int LessOrEqual = 285;    // "<="
inline constexpr int GreaterOrEqual = 286; // ">="
inline constexpr int And = 287;            // "&"
inline constexpr int Or = 288;             // "|"
inline constexpr int ExclusiveOr = 289;    // "^"
inline constexpr int PrefixVA = 290;       // "ВА"
inline constexpr int PrefixAV = 291;       // "АВ"
inline constexpr int PrefixRV = 292;       // "РВ"
inline constexpr int PrefixVD = 293;       // "ВД"
inline constexpr int PrefixDV = 294;       // "ДВ"
inline constexpr int PrefixPV = 295;       // "ПВ"
inline constexpr int PrefixPTS = 296;      // "ПЦ"
inline constexpr int PrefixPL = 297;       // "ПЛ"
inline constexpr int PrefixTS = 298;       // "ТС"
inline constexpr int PrefixTM = 299;       // "ТМ"
inline constexpr int PrefixTCH = 300;      // "ТЧ"
inline constexpr int TypeInteger = 301;    // "Цел"
inline constexpr int TypeReal = 302;       // "Вещ"
inline constexpr int TypeLogical = 303;    // "Лог"
inline constexpr int TypeString = 304;     // "Стр"
inline constexpr int TypeInteger8 = 305;   // "Цел8"
inline constexpr int TypeInteger16 = 306;  // "Цел16"
inline constexpr int TypeInteger32 = 307;  // "Цел32"
inline constexpr int TypeInteger64 = 308;  // known to the grammar, never scanned
inline constexpr int TypeReal32 = 313;     // "Вещ32"
inline constexpr int TypeReal64 = 314;     // "Вещ64"
inline constexpr int Attribute = 315;      // "." and the letter A before a digit
inline constexpr int Integer = 316;
inline constexpr int Real = 317;
inline constexpr int StringLiteral = 318;
inline constexpr int Identifier = 319;
inline constexpr int Range = 320; // "..."
inline constexpr int LineEnd = 321;

} // namespace frontend::Token
