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
    SettledStretches() = default;
    // The expected stretch points into the object itself.
    SettledStretches(const SettledStretches&) = delete;
    SettledStretches& operator=(const SettledStretches&) = delete;

    // The stretch [from, to) when it is the one the round being followed expects: gives the last point it passes
    // and moves on to the next. False for any other stretch, which the run passes as usual.
    [[gnu::always_inline]] bool Follow(std::size_t from, std::size_t to, std::size_t& lastPoint) {
        if (next_->key != Key(from, to)) {
            return false;
        }
        lastPoint = next_->lastPoint;
        next_ = next_->following;
        return true;
    }
    // A stretch with events that the round does not expect, whose last point is `lastPoint`: leaves the round,
    // then begins one or hands the stretch to `settle(from, to)`, which applies its points and says whether it was
    // simple; `stops` gives the scopes counted (`scopesEntered`, `scopesLeft`).
    template <class Stops, class Settle>
    [[gnu::noinline]] void Pass(std::size_t from, std::size_t to, std::size_t lastPoint, const Stops& stops,
                                const Settle& settle) {
        if (next_ != &none_) {
            Leave(settle);
        }
        const Stretch stretch{Key(from, to), stops.scopesEntered, stops.scopesLeft, lastPoint, nullptr};
        for (std::size_t k = count_; k-- > 0;) {
            if (passed_[k].key == stretch.key && passed_[k].entered == stretch.entered &&
                passed_[k].left == stretch.left) {
                Begin(k);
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
        if (next_ != &none_) {
            for (const Stretch* followed = &passed_[start_]; followed != next_; ++followed) {
                settle(From(followed->key), To(followed->key));
            }
        }
        next_ = &none_;
        count_ = 0;
    }

private:
    // The round passed_[start, count_) begins: its stretch at `start` has just been passed again.
    void Begin(std::size_t start) {
        start_ = start;
        for (std::size_t k = start; k + 1 < count_; ++k) {
            passed_[k].following = &passed_[k + 1];
        }
        passed_[count_ - 1].following = &passed_[start];
        next_ = passed_[start].following;
    }

    // A stretch [from, to) of code words as one number (the words are numbered below 2^32), so that the round's
    // expected stretch is one comparison.
    static std::uint64_t Key(std::size_t from, std::size_t to) { return (std::uint64_t{from} << 32) | to; }
    static std::size_t From(std::uint64_t key) { return static_cast<std::size_t>(key >> 32); }
    static std::size_t To(std::uint64_t key) { return static_cast<std::uint32_t>(key); }

    static constexpr std::size_t Room = 8;
    struct Stretch {
        std::uint64_t key;
        std::size_t entered, left;
        std::size_t lastPoint;
        // The stretch expected after this one while the round is followed.
        const Stretch* following;
    };
    // The simple stretches passed in a row, in their order, each with the scopes counted before it.
    std::array<Stretch, Room> passed_{};
    std::size_t count_ = 0;
    std::size_t start_ = 0;
    // Expected when no round is followed: a key no stretch has (code words are numbered below 2^32 - 1).
    Stretch none_{~std::uint64_t{0}, 0, 0, 0, &none_};
    // The next stretch of the round being followed, or none_.
    const Stretch* next_ = &none_;
};

} // namespace interpreter
