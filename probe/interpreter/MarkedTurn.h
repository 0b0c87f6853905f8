#pragma once
// One turn of a round of stretches that a settled run follows (see SettledStretches), as the run went through it jump
// by jump: the round's stretches with events and the stretches without any that lie between them. A turn whose jumps
// cannot be mistaken for one another is marked in the code: the instruction that takes each of its jumps (its
// dispatch word) carries a mark, and a marked jump is taken as the kernel takes it, so that going round costs nothing
// at the jumps. Any other jump the run takes, and its end, first find the step the run is in from where it is.
//
// The turn can be marked when no two steps begin at one word unless they run through one function's body to its
// return and go back to different places (a function called from two places in the turn, told apart by where the
// return goes), and no step begins at a word that another runs straight through up to its jump or, when that jump may
// not be taken, up to the next instruction that always jumps. Then no step takes its jump at an instruction another
// runs through (it would begin in the other's way, or the other in its own), so from a step's first word the first
// marked jump taken is that step's own, and the step is the one that begins last at or before the word the run
// stands at.

#include <array>
#include <cstddef>
#include <cstdint>

namespace interpreter {

class MarkedTurn {
public:
    static constexpr std::size_t None = SIZE_MAX;

    // A stretch run straight through from `from` whose jump to `target` the instruction at `jumper` took (None when it
    // did not end at a jump that can be marked), a jump it may not take when `conditional`, whose last point is
    // `lastPoint` (None when it passes none): the round's stretch `stretch` (its index in the round), or when None a
    // stretch without events, of `instructions` instructions when it passes no point.
    struct Step {
        std::size_t from;
        std::size_t jumper;
        bool conditional;
        std::size_t target;
        std::size_t lastPoint;
        std::uint64_t instructions;
        std::size_t stretch;
    };

    // Begins recording a turn at the round's stretch `first`.
    void Begin(const Step& first) {
        steps_[0] = first;
        count_ = 1;
        recording_ = true;
    }
    [[gnu::always_inline]] bool Recording() const { return recording_; }
    // Ends the recording without a turn.
    void Drop() { recording_ = false; }
    // Adds the next step; true when it closes the turn (the round's stretch the turn began at, passed again), which
    // ends the recording. A turn longer than the room is dropped.
    bool Add(const Step& step) {
        if (step.stretch != None && step.stretch == steps_[0].stretch) {
            recording_ = false;
            return true;
        }
        if (count_ == Room) {
            recording_ = false;
            return false;
        }
        steps_[count_++] = step;
        return false;
    }

    // Whether the recorded turn can be marked (see above). `returnOf(word)` is where the return at that word goes now,
    // or None when the instruction there is no return; `straightEnd(word)` is the first word of the first instruction
    // after the one at that word that always jumps, or the end of the code.
    template <class ReturnOf, class StraightEnd>
    bool Markable(const ReturnOf& returnOf, const StraightEnd& straightEnd) const {
        for (std::size_t i = 0; i < count_; ++i) {
            const Step& step = steps_[i];
            if (step.jumper == None) {
                return false;
            }
            // The last word the run reaches from the step's first word before its jump or, when that may not be
            // taken, before the run meets an instruction that always jumps.
            const std::size_t reach = step.conditional ? straightEnd(step.jumper) : step.jumper;
            for (std::size_t k = 0; k < count_; ++k) {
                const Step& other = steps_[k];
                if (k == i) {
                    continue;
                }
                if (other.from == step.from) {
                    // Through one function's body from two calls: its return goes back to where each came from.
                    if (other.jumper != step.jumper || other.target == step.target || returnOf(step.jumper) == None) {
                        return false;
                    }
                    continue;
                }
                if (other.from > step.from && other.from <= reach) {
                    return false;
                }
            }
        }
        return true;
    }
    template <class Mark> void SetMarks(const Mark& mark, bool on) const {
        for (std::size_t i = 0; i < count_; ++i) {
            mark(steps_[i].jumper, on);
        }
    }
    // The step of the marked turn the run is in, standing at the word `position` (see above); of those through one
    // function's body, the one whose return goes where the function's return now goes. None when the run is in none.
    template <class ReturnOf> std::size_t StepAt(std::size_t position, const ReturnOf& returnOf) const {
        std::size_t found = None;
        for (std::size_t i = 0; i < count_; ++i) {
            const Step& step = steps_[i];
            if (step.from <= position && (found == None || step.from > steps_[found].from ||
                                          (step.from == steps_[found].from && step.target == returnOf(step.jumper)))) {
                found = i;
            }
        }
        return found;
    }
    std::size_t Size() const { return count_; }
    const Step& operator[](std::size_t i) const { return steps_[i % count_]; }

private:
    static constexpr std::size_t Room = 32;
    // Left as they are until recorded: only those below count_ are read.
    std::array<Step, Room> steps_;
    std::size_t count_ = 0;
    bool recording_ = false;
};

} // namespace interpreter
