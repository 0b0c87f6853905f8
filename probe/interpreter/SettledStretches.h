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
        if (next_ != nullptr && next_->from == from && next_->to == to) {
            if (++next_ == passed_.data() + count_) {
                next_ = passed_.data() + start_;
            }
            return;
        }
        PassAnother(from, to, stops.scopesEntered, stops.scopesLeft, settle);
    }
    // Applies the stretches followed since the round began, where the run leaves the round.
    template <class Settle> void Leave(const Settle& settle) {
        if (next_ != nullptr) {
            for (const Stretch* followed = &passed_[start_]; followed != next_; ++followed) {
                settle(followed->from, followed->to);
            }
        }
        next_ = nullptr;
        count_ = 0;
    }

private:
    // A stretch other than the one the round expects, out of the run's loop.
    template <class Settle>
    [[gnu::noinline]] void PassAnother(std::size_t from, std::size_t to, std::size_t entered, std::size_t left,
                                       const Settle& settle) {
        if (next_ != nullptr) {
            Leave(settle);
        }
        const Stretch stretch{from, to, entered, left};
        for (std::size_t k = count_; k-- > 0;) {
            if (passed_[k] == stretch) {
                start_ = k;
                next_ = k + 1 == count_ ? &passed_[k] : &passed_[k + 1];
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

    static constexpr std::size_t Room = 8;
    struct Stretch {
        std::size_t from, to, entered, left;
        bool operator==(const Stretch&) const = default;
    };
    // The simple stretches passed in a row, in their order, each with the scopes counted before it.
    std::array<Stretch, Room> passed_{};
    std::size_t count_ = 0;
    // The round being followed: passed_[start_, count_), the next stretch expected at next_ (null when none is).
    std::size_t start_ = 0;
    const Stretch* next_ = nullptr;
};

} // namespace interpreter
