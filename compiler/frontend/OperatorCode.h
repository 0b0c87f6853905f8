#pragma once

// Operator codes kept in BinaryOperator and UnaryOperator: the token codes of the operator signs.
namespace frontend::OperatorCode {

inline constexpr int Not = 276;            // "!"
inline constexpr int Plus = 277;           // "+"
inline constexpr int Minus = 278;          // "-", also the negation of a UnaryOperator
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

} // namespace frontend::OperatorCode
