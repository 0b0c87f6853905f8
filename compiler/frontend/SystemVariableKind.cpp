/*
 * Maps each system variable kind to its single data type; several kinds share one type, and
 * unknown codes yield None.
 */
#include "compiler/frontend/SystemVariableKind.h"

#include "compiler/frontend/DataType.h"

namespace frontend::SystemVariableKind {

int DataTypeOf(int kind) {
    switch (kind) {
    case VD:
    case DV:
    case PL:
        return DataType::Logical;
    case PTS:
        return DataType::Integer16;
    case VA:
    case AV:
    case RV:
    case PV:
    case TS:
    case TM:
    case TCH:
        return DataType::Real32;
    default:
        return DataType::None;
    }
}

} // namespace frontend::SystemVariableKind
