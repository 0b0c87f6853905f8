/*
 * Gives operands their default of one value, which HasType finds at index 1 only.
 */
#include "compiler/frontend/AbstractOperand.h"

namespace frontend {

int AbstractOperand::ResultCount() const {
    return 1;
}

bool AbstractOperand::HasType(int type, int index) const {
    return index == 1 && IsType(type);
}

} // namespace frontend
