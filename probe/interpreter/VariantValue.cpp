/*
 * Moves one value between raw data bytes and the VARIANT union. The stored type alone picks the
 * union member and byte count, and wider values go through memcpy because program data is aligned
 * to 2 bytes only.
 */
#include "probe/interpreter/VariantValue.h"

#include "probe/interpreter/ValueType.h"

#include <cstring>

namespace interpreter {

void ReadVariantValue(VARTYPE type, const std::uint8_t* address, VARIANT& value, LogicalRead logical) {
    VariantClear(&value);
    // Tested before vt is set: otherwise a type of size 0, or a number of 32 or more, would reach
    // the default case and read a byte.
    if (ValueAccessSize(type) == 0) {
        return;
    }
    value.vt = type;
    switch (type) {
    case VT_I2:
        std::memcpy(&value.iVal, address, 2);
        break;
    case VT_I4:
        std::memcpy(&value.lVal, address, 4);
        break;
    case VT_R4:
        std::memcpy(&value.fltVal, address, 4);
        break;
    case VT_R8:
        std::memcpy(&value.dblVal, address, 8);
        break;
    case VT_BOOL:
        // A stored 5 reads as 5 with StoredByte and as 1 with OneOrZero; neither gives
        // VARIANT_TRUE, which is -1.
        value.boolVal = static_cast<VARIANT_BOOL>(logical == LogicalRead::StoredByte ? *address : *address != 0);
        break;
    case VT_I1:
        value.cVal = static_cast<CHAR>(*address);
        break;
    default:
        value.bVal = *address;
        break;
    }
}

void WriteVariantValue(VARTYPE type, const VARIANT& value, std::uint8_t* address) {
    switch (type) {
    case VT_I2:
        std::memcpy(address, &value.iVal, 2);
        break;
    case VT_I4:
        std::memcpy(address, &value.lVal, 4);
        break;
    case VT_R4:
        std::memcpy(address, &value.fltVal, 4);
        break;
    case VT_R8:
        std::memcpy(address, &value.dblVal, 8);
        break;
    // All 16 bits are tested, so both VARIANT_TRUE (-1) and 256, whose low byte is 0, store 1.
    case VT_BOOL:
        *address = value.iVal != 0 ? 1 : 0;
        break;
    case VT_I1:
    case VT_UI1:
        *address = value.bVal;
        break;
    default:
        break;
    }
}

} // namespace interpreter
