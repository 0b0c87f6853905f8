#pragma once
// Hands out the automatic instance numbers of one algoblock name: 1, 2, ... up to 32767.

#include <cstdint>

namespace analysis {

class AlgoblockCounter {
public:
    static constexpr int16_t LastNumber = 32767;

    // Raises the counter and gives its new value; false, with the counter left at the last number, when it is
    // exhausted.
    bool Next(int16_t& number);
    int16_t Current() const { return current_; }

private:
    int16_t current_ = 0;
};

} // namespace analysis
