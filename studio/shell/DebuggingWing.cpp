/*
 * Keeps the plugged wing in one function-local static, so references already handed out see a
 * later replacement.
 */
#include "studio/shell/DebuggingWing.h"

namespace studio {

namespace {

DebuggingWing& PluggedWing() {
    static DebuggingWing wing;
    return wing;
}

} // namespace

void PlugInDebuggingWing(DebuggingWing wing) {
    PluggedWing() = std::move(wing);
}

const DebuggingWing& GetDebuggingWing() {
    return PluggedWing();
}

} // namespace studio
