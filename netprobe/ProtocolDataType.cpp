/*
 * A fixed lookup whose nonzero codes agree with ValueFormat::ForDataType: VT_R4 gives 3, and 3
 * leads back to a VT_R4 format.
 */
#include "netprobe/ProtocolDataType.h"

#include "platform/com/VarType.h"

namespace netprobe {

std::uint8_t ProtocolDataType(std::uint32_t debugInfoType) {
    switch (debugInfoType) {
    case VT_I2:
        return 2;
    case VT_I4:
        return 6;
    case VT_R4:
        return 3;
    case VT_R8:
        return 8;
    case VT_BOOL:
        return 1;
    case VT_I1:
        return 5;
    default:
        return 0;
    }
}

} // namespace netprobe
