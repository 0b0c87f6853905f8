#pragma once
// The stretches run straight through that a settled run lately handed to the debug workspace, so that a run going
// round the same few of them (a loop's body calling a function that calls another: the body entering its scope, the
// functions' entries and exits, the returns, the body leaving its scope) passes them without handing them over again.

#include "probe/interpreter/MarkedTurn.h"
#include "probe/interpreter/PassState.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace interpreter {

// Passing a stretch's points is a function of the state before it (PassState) alone. Once the stretches in a row come
// back to a stretch they began with in the state it began with, passing them again in the same order comes back to
// that state again, and names the same file last. From there the stretches are only followed; when the run takes
// another way or ends, the stretches followed since the round began are applied, and the state is the one a run
// handing every stretch over leaves. A stretch is simple when its points only enter and leave scopes that the run
// keeps count of and change the file: the marks the run reads stay those in use. While a round of simple stretches is
// followed, a stretch without events between them changes nothing and the round goes on; in a round that enters or
// leaves units the marks in use are those of the unit it began in, so any stretch it does not expect ends it first.
//
// A round followed for a whole turn is recorded jump by jump, and marked in the code where it can be (see MarkedTurn).
class SettledStretches {
public:
    static constexpr std::size_t NoJumper = MarkedTurn::None;
    // The last point of a stretch that passes none.
    static constexpr std::size_t NoPoint = MarkedTurn::None;

    SettledStretches() = default;
    // The expected stretch points into the object itself.
    SettledStretches(const SettledStretches&) = delete;
    SettledStretches& operator=(const SettledStretches&) = delete;

    // Whether no round is followed (nor recorded, nor marked): no stretch is expected, and the run passes each as
    // usual.
    [[gnu::always_inline]] bool Idle() const { return next_ == &none_; }
    // The stretch [from, to) whose jump went to `target` when it is the one the round being followed expects: gives
    // the last point it passes and moves on to the next. False for any other stretch, which the run passes as usual.
    // (The target tells apart the stretches through a function's body that return to different places.)
    [[gnu::always_inline]] bool Follow(std::size_t from, std::size_t to, std::size_t target, std::size_t& lastPoint) {
        if (next_->key != Key(from, to) || next_->target != target) {
            return false;
        }
        lastPoint = next_->lastPoint;
        next_ = next_->following;
        return true;
    }
    // A stretch with events that the round does not expect, whose last point is `lastPoint` and whose jump to
    // `target` the instruction at `jumper` took (NoJumper when the stretch did not end at a jump that can be marked),
    // a jump it may not take when `conditional`: leaves the round, then begins one and records its turn from this
    // stretch on, or hands the stretch to `settle(from, to)`, which applies its points and says whether it was simple;
    // `take(state)` gives the state before it.
    //
    // Looking for a round costs more than handing the stretch over, and a run whose rounds keep breaking (a loop's
    // body that takes another way from turn to turn) pays for it at nearly every stretch. A run that looks more than
    // Budget times within Window jumps (`jumpsLeft` is the cycle's count of jumps left) hands the next stretches over
    // without looking, for a spell twice as long as the one before, until it goes a window with few looks.
    template <class Take, class Settle>
    [[gnu::noinline]] void Pass(std::size_t from, std::size_t to, std::size_t jumper, bool conditional,
                                std::size_t target, std::size_t lastPoint, std::uint64_t jumpsLeft, const Take& take,
                                const Settle& settle) {
        if (next_ != &none_) {
            Leave(settle);
        }
        if (windowStart_ - jumpsLeft >= Window) {
            if (judged_ && looks_ <= Budget / 4) {
                spell_ = FirstSpell;
            }
            judged_ = true;
            windowStart_ = jumpsLeft;
            looks_ = 0;
        }
        if (++looks_ > Budget) {
            // The stretches handed over in the spell are not in the row: no round may be found through them.
            spellLeft_ = spell_;
            spell_ = std::min(spell_ * 2, LastSpell);
            looks_ = 0;
            judged_ = false;
            count_ = 0;
            settle(from, to);
            return;
        }
        // Made in its place in the row, past the stretches compared with it.
        Stretch& stretch = count_ < Room ? passed_[count_] : spare_;
        stretch.key = Key(from, to);
        stretch.lastPoint = lastPoint;
        stretch.target = target;
        stretch.before.Clear();
        take(stretch.before);
        for (std::size_t k = count_; k-- > 0;) {
            if (passed_[k].key == stretch.key && passed_[k].target == target && passed_[k].before == stretch.before) {
                Begin(k);
                turn_.Begin({from, jumper, conditional, target, lastPoint, 0, k});
                return;
            }
        }
        stretch.simple = settle(from, to);
        if (!stretch.before.Known()) {
            count_ = 0;
        } else if (count_ < Room) {
            ++count_;
        } else {
            passed_[0] = stretch;
            count_ = 1;
        }
    }
    // Whether the run hands the next stretch with events over without looking for a round (see Pass). No round is
    // followed in a spell.
    [[gnu::always_inline]] bool InSpell() {
        if (spellLeft_ == 0) {
            return false;
        }
        --spellLeft_;
        return true;
    }
    // Leaves a round that enters or leaves units, if one is followed (see Leave), before a stretch it does not expect
    // is looked at, so that the run reads the marks of the unit where it is.
    // True when it left one.
    template <class Settle> [[gnu::always_inline]] bool LeaveChangingRound(const Settle& settle) {
        if (changesMarks_) [[unlikely]] {
            Leave(settle);
            return true;
        }
        return false;
    }
    // Whether the run records the turn of the round it follows.
    [[gnu::always_inline]] bool Recording() const { return turn_.Recording(); }
    // The stretch from `from` that the run just passed while recording a turn, as for Pass (`lastPoint` NoPoint when it
    // passed none): the one the round expected when `followed`, else one without events of `instructions`
    // instructions. Where it closes the turn, marks the turn through `mark(word, on)` if it can be marked; `returnOf`
    // and `straightEnd` tell the code (see MarkedTurn::Markable). A return may go elsewhere than it went when the turn
    // was recorded; once the turn is marked, the call before each return in it is the turn's own, so each goes where
    // it went.
    template <class Mark, class ReturnOf, class StraightEnd>
    [[gnu::noinline]] void Record(std::size_t from, std::size_t jumper, bool conditional, std::size_t target,
                                  std::size_t lastPoint, std::uint64_t instructions, bool followed, const Mark& mark,
                                  const ReturnOf& returnOf, const StraightEnd& straightEnd) {
        std::size_t stretch = MarkedTurn::None;
        if (followed) {
            stretch = start_;
            while (passed_[stretch].following != next_) {
                ++stretch;
            }
        }
        if (turn_.Add({from, jumper, conditional, target, lastPoint, instructions, stretch}) &&
            turn_.Markable(returnOf, straightEnd)) {
            turn_.SetMarks(mark, true);
            marked_ = true;
        }
    }
    // Whether the round is marked in the code.
    [[gnu::always_inline]] bool Marked() const { return marked_; }
    // Where the stretch the run is in began, the last point passed before it, and the instructions run since that
    // point up to it, in stretches without events.
    struct Place {
        std::size_t landing;
        std::size_t lastPoint;
        std::uint64_t counted;
    };
    // Takes the marks off the marked turn at the stretch the run is in, which it has run straight through up to the
    // word at `position` (where it stands when nothing of the stretch has run yet): the round is followed from there
    // on, and the place is where that stretch began (see MarkedTurn::StepAt), with the last point before it; `place`
    // when the run is in none. (Returned, not written through references, so that the run keeps it in registers.)
    template <class Mark, class ReturnOf>
    [[gnu::noinline]] Place Resume(std::size_t position, Place place, const Mark& mark, const ReturnOf& returnOf) {
        turn_.SetMarks(mark, false);
        marked_ = false;
        ++looks_;
        const std::size_t at = turn_.StepAt(position, returnOf);
        if (at == MarkedTurn::None) {
            // Not reached: every marked jump lands where a step of the turn begins.
            next_ = &none_;
            count_ = 0;
            changesMarks_ = false;
            return place;
        }
        // The round's stretch expected next: the one the run is in, or the first after the stretches without events
        // it is in.
        std::size_t ahead = at;
        while (turn_[ahead].stretch == MarkedTurn::None) {
            ++ahead;
        }
        next_ = &passed_[turn_[ahead].stretch];
        // The last point: that of the last stretch before that passed one (each of the round's does).
        Place found{turn_[at].from, 0, 0};
        std::size_t before = at + turn_.Size() - 1;
        for (; turn_[before].lastPoint == MarkedTurn::None; --before) {
            found.counted += turn_[before].instructions;
        }
        found.lastPoint = turn_[before].lastPoint;
        return found;
    }
    // Takes the marks off where the run ends (the stretch it ended in may have begun a round).
    template <class Mark> void Unmark(const Mark& mark) {
        if (marked_) {
            turn_.SetMarks(mark, false);
            marked_ = false;
        }
    }

    // Applies the stretches followed since the round began, where the run leaves the round. They stay in the row
    // after the round, each with the state it was passed in: the round's whole turns came back to the state they
    // began in, so the row tells what passing it from any of its stretches comes to, and a longer round that goes
    // through the one left (a loop's body calling a function from two places) is found in it.
    template <class Settle> void Leave(const Settle& settle) {
        if (next_ != &none_) {
            const auto followed = static_cast<std::size_t>(next_ - &passed_[start_]);
            const bool kept = count_ + followed <= Room;
            for (std::size_t k = start_; k < start_ + followed; ++k) {
                settle(From(passed_[k].key), To(passed_[k].key));
                if (kept) {
                    passed_[count_++] = passed_[k];
                }
            }
            if (!kept) {
                count_ = 0;
            }
        }
        next_ = &none_;
        changesMarks_ = false;
        turn_.Drop();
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
        changesMarks_ = !std::all_of(&passed_[start], &passed_[count_], [](const Stretch& s) { return s.simple; });
    }

    // A stretch [from, to) of code words as one number (the words are numbered below 2^32), so that the round's
    // expected stretch is one comparison.
    static std::uint64_t Key(std::size_t from, std::size_t to) { return (std::uint64_t{from} << 32) | to; }
    static std::size_t From(std::uint64_t key) { return static_cast<std::size_t>(key >> 32); }
    static std::size_t To(std::uint64_t key) { return static_cast<std::uint32_t>(key); }

    static constexpr std::size_t Room = 8;
    static constexpr std::uint64_t Window = 256;
    static constexpr std::size_t Budget = 16;
    static constexpr std::size_t FirstSpell = 64, LastSpell = std::size_t{1} << 16;
    struct Stretch {
        std::uint64_t key;
        PassState before;
        bool simple;
        std::size_t lastPoint;
        // Where the jump ending the stretch went.
        std::size_t target;
        // The stretch expected after this one while the round is followed.
        const Stretch* following;
    };
    // The stretches with events passed in a row, in their order, each with the state before it.
    // Left as they are until passed: a debugger's run makes this anew, and only those below count_ are read.
    std::array<Stretch, Room> passed_;
    // The stretch being passed when the row is full.
    Stretch spare_;
    std::size_t count_ = 0;
    std::size_t start_ = 0;
    // Expected when no round is followed: a key no stretch has (code words are numbered below 2^32 - 1).
    Stretch none_{~std::uint64_t{0}, {}, true, 0, 0, &none_};
    // The next stretch of the round being followed, or none_; while the round is marked, the one it was when the
    // marks were set.
    const Stretch* next_ = &none_;
    // Whether the round being followed enters or leaves units.
    bool changesMarks_ = false;
    // The turn of the round being recorded or marked.
    MarkedTurn turn_;
    bool marked_ = false;
    // The looks for rounds in the window that began at the count of jumps left `windowStart_`, and whether the run
    // spent that window looking (not one a spell began in); the stretches the spell still hands over without looking,
    // and the length of the next spell.
    std::uint64_t windowStart_ = 0;
    std::size_t looks_ = 0;
    bool judged_ = false;
    std::size_t spellLeft_ = 0;
    std::size_t spell_ = FirstSpell;
};

} // namespace interpreter
