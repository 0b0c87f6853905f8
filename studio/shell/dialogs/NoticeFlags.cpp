/*
 * Holds two switches for the whole process as atomics, so threads can read and set them without a
 * lock; note that true shows one notice but silences the other.
 */
#include "studio/shell/dialogs/NoticeFlags.h"

#include <atomic>

namespace studio {

namespace {

std::atomic<bool> showServerDbNotice{true};
std::atomic<bool> typeConversionSilenced{false};

} // namespace

namespace NoticeFlags {

bool ShowServerDbNotice() {
    return showServerDbNotice;
}

void SetShowServerDbNotice(bool show) {
    showServerDbNotice = show;
}

bool TypeConversionSilenced() {
    return typeConversionSilenced;
}

void SetTypeConversionSilenced(bool silenced) {
    typeConversionSilenced = silenced;
}

} // namespace NoticeFlags

} // namespace studio
