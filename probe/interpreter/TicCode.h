#pragma once
// The instruction codes of the Velmor instruction set: 148 valid values between 1 and 241.

#include <cstdint>

using TicCode = std::uint32_t;

namespace tic {

// The thirteen members of each arithmetic family, as offsets from the family's first code.
enum FamilyMember : TicCode { NEG, ADD, SUB, MUL, DIV, EQ, NE, LT, LE, MOV_DD, MOV_DO, MOV_OD, MOV_OO };
constexpr TicCode I16 = 1, R32 = 14, I8 = 192, I32 = 208, R64 = 224;

constexpr TicCode NOT_B = 27, AND_B = 28, OR_B = 29, EQ_B = 30, NE_B = 31;
constexpr TicCode MOV_B_DD = 32, MOV_B_DO = 33, MOV_B_OD = 34, MOV_B_OO = 35;
constexpr TicCode MOV_W32_DD = 36, MOV_W32_DO = 37, MOV_W32_OD = 38, MOV_W32_OO = 39;
constexpr TicCode MOV_U8_DD = 40, MOV_U8_DO = 41, MOV_U8_OD = 42, MOV_U8_OO = 43;
constexpr TicCode CVT_I16_W32 = 44, CVT_I16_U8 = 45, CVT_U8_I16 = 46, CVT_U8_W32 = 47, CVT_W32_I16 = 48,
                  CVT_W32_U8 = 49;
constexpr TicCode JMP = 50, JMPT_D = 51, JMPT_O = 52, GOSUB = 53, RETSUB = 54, CALL_SYS = 55, CALL_NAMED = 56, END = 57,
                  TSTART_D = 58, TSTART_O = 59, TSTOP_D = 60, TSTOP_O = 61;
constexpr TicCode MOV_S_DD = 62, MOV_S_DO = 63, MOV_S_OD = 64, MOV_S_OO = 65;
constexpr TicCode SAVE_BLOCK = 240, LOAD_BLOCK = 241;

// The seven language types in the order of the conversion table, and the conversion from one to another.
enum ConversionType { B, I8_, I16_, I32_, I64_, R32_, R64_ };
constexpr TicCode Convert(int source, int destination) {
    return static_cast<TicCode>(0x50 + 0x10 * source + (destination < source ? destination : destination - 1));
}

constexpr bool IsConversion(TicCode code) {
    return code >= 0x50 && code <= 0xB5 && (code & 0x0F) <= 5;
}
constexpr bool IsFamily(TicCode code) {
    return code <= 26 || (code >= I8 && code <= I8 + 12) || (code >= I32 && code <= I32 + 12) ||
           (code >= R64 && code <= R64 + 12);
}
constexpr bool IsValid(TicCode code) {
    return (code >= 1 && code <= 65) || IsConversion(code) || (code >= I8 && code <= I8 + 12) ||
           (code >= I32 && code <= I32 + 12) || (code >= R64 && code <= R64 + 12) || code == SAVE_BLOCK ||
           code == LOAD_BLOCK;
}

} // namespace tic
