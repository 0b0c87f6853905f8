/*
 * Tests the limit before raising the counter, so the 16-bit value cannot overflow.
 */
#include "compiler/analysis/AlgoblockCounter.h"

namespace analysis {

bool AlgoblockCounter::Next(int16_t& number) {
    if (current_ == LastNumber) {
        return false;
    }
    number = ++current_;
    return true;
}

} // namespace analysis
