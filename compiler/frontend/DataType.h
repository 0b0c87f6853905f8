#pragma once

// Data-type codes stored in nodes: the parser's token codes of the type keywords. 0 means not yet typed; an
// array element is -1 until analysed.
namespace frontend::DataType {

inline constexpr int None = 0;
inline constexpr int Unanalysed = -1;
// "Цел" and "Вещ": a declaration written with them gets Integer16 or Real32.
inline constexpr int Integer = 301;
inline constexpr int Real = 302;
inline constexpr int Logical = 303;
inline constexpr int String = 304;
inline constexpr int Integer8 = 305;
inline constexpr int Integer16 = 306;
inline constexpr int Integer32 = 307;
inline constexpr int Integer64 = 308;
// One-word type of attributes whose value is VT_UI1; no source keyword produces it.
inline constexpr int UnsignedByte = 309;
inline constexpr int Word = 310;
// Two-word type of attributes whose value is VT_I4.
inline constexpr int LongWord = 311;
// Known to the tree but refused by the code generator.
inline constexpr int Unsupported = 312;
inline constexpr int Real32 = 313;
inline constexpr int Real64 = 314;

} // namespace frontend::DataType
