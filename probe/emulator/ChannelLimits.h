#pragma once
// What the analogue channels' limit checks share.

namespace emulator {

// A limit this close to zero is switched off.
inline constexpr double LimitOff = 0.001;

} // namespace emulator
