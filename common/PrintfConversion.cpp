/*
 * Sorts a printf conversion letter into the kind of value it prints; the cases must stay in step
 * with ConversionLetters, and other characters give None.
 */
#include "common/PrintfConversion.h"

namespace common {

ConversionKind KindOfConversion(char letter) {
    switch (letter) {
    case 'c':
    case 'C':
    case 'd':
    case 'i':
    case 'o':
    case 'u':
    case 'x':
    case 'X':
        return ConversionKind::Integer;
    case 'e':
    case 'E':
    case 'f':
    case 'g':
    case 'G':
        return ConversionKind::Real;
    case 's':
    case 'S':
        return ConversionKind::Text;
    default:
        return ConversionKind::None;
    }
}

} // namespace common
