#pragma once
// The stretches run straight through that a settled run lately handed to the debug workspace, so that a run going
// round the same few of them (a loop's body calling a function: the body entering its scope, the function's entry and
// exit, the return leaving the scope) passes them without handing them over again.

#include <array>
#include <cstddef>
#include <cstdint>

namespace interpreter {

// A stretch is simple when its points only enter and leave scopes that the run keeps count of and change the file.
// Once simple stretches in a row come back to a stretch they began with, with the same scopes counted (entered and
// left before the run), passing them again in the same order changes nothing more: every pass leaves the same scopes
// on top and names the same file last. From there the stretches are only followed; when the run takes another way or
// ends, the stretches followed since the round began are applied, and the state is the one a run handing every
// stretch over leaves.
class SettledStretches {
public:
    // `settle(from, to)` applies the stretch's points and says whether it was simple; `stops` gives the scopes
    // counted (`scopesEntered`, `scopesLeft`).
    template <class Stops, class Settle>
    [[gnu::always_inline]] inline void Pass(std::size_t from, std::size_t to, const Stops& stops, const Settle& settle) {
        if (length_ != 0) {
            if (const Stretch& next = passed_[start_ + phase_]; next.from == from && next.to == to) {
                phase_ = phase_ + 1 == length_ ? 0 : phase_ + 1;
                return;
            }
            Leave(settle);
        }
        const Stretch stretch{from, to, stops.scopesEntered, stops.scopesLeft};
        for (std::size_t k = count_; k-- > 0;) {
            if (passed_[k] == stretch) {
                start_ = k;
                length_ = count_ - k;
                phase_ = length_ == 1 ? 0 : 1;
                return;
            }
        }
        if (!settle(from, to)) {
            count_ = 0;
            return;
        }
        if (count_ == Room) {
            count_ = 0;
        }
        passed_[count_++] = stretch;
    }
    // Applies the stretches followed since the round began, where the run leaves the round.
    template <class Settle> void Leave(const Settle& settle) {
        for (std::size_t i = 0; i < phase_; ++i) {
            settle(passed_[start_ + i].from, passed_[start_ + i].to);
        }
        length_ = phase_ = count_ = 0;
    }

private:
    static constexpr std::size_t Room = 8;
    struct Stretch {
        std::size_t from, to, entered, left;
        bool operator==(const Stretch&) const = default;
    };
    // The simple stretches passed in a row, in their order, each with the scopes counted before it.
    std::array<Stretch, Room> passed_{};
    std::size_t count_ = 0;
    // The round being followed: passed_[start_, start_ + length_), the next one expected at start_ + phase_.
    std::size_t start_ = 0, length_ = 0, phase_ = 0;
};

} // namespace interpreter
