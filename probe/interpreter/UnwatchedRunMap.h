#pragma once
// What the debug points on the way to each instruction make of the debugger's state, so that a run passing points that
// looks at none of them (an unwatched run) takes the state from where it ends.
//
// The code is cut into frames: the program's own, from its first instruction, and each function's, from the word its
// calls go to, following the jumps and coming back after the calls. Where a frame's points enter and leave units and
// scopes in the same way on every way to an instruction (as the translator nests a unit's scopes in its code), and name
// the same file, the state there follows from the instruction alone: the units and scopes that its frame entered, on
// top of those of its caller at the call, found through the cell each function's return reads. The last point passed
// may depend on the way (a loop's head is reached from before the loop and from its last point): there the run's
// last jump tells it. Where any of that does not hold (frames that share code, a function calling itself, a frame
// leaving what its caller entered, a stop whose last point no jump tells), a run passing points looks at each point.
//
// A jump out of loops (`Прервать`, or `Выход` within a loop) passes no point leaving their scopes: the map finds the
// points such jumps come to first, and the debugger leaves there the scopes that the other ways into them have left,
// as it leaves a unit's scopes with the unit.

#include "probe/interpreter/CodeFlow.h"
#include "probe/interpreter/DebugInfo.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace interpreter {

class UnwatchedRunMap {
public:
    static constexpr std::size_t NoWord = SIZE_MAX;
    static constexpr std::uint32_t AllScopesKept = UINT32_MAX;
    // What the points passed make of the state: the unit and scope stacks, the file of the last change of file passed
    // (null when the way from the cycle's start passed none) and the word of the last point passed by the run (NoWord
    // when it passed none).
    struct State {
        std::vector<const DebugUnit*> units;
        // Per unit, how many of the scopes were entered before it.
        std::vector<std::size_t> unitScopes;
        std::vector<const DebugScope*> scopes;
        const std::string* file = nullptr;
        std::size_t lastPoint = NoWord;
    };
    // Where an unwatched run ended: the program counter, the target of the last jump it took (the word after its start
    // when it took none), that jump's word (NoWord for none), and whether the cycle ended.
    struct End {
        std::size_t pc, landing, jumper;
        bool ended;
    };

    UnwatchedRunMap() = default;
    // `points` has the debug point at each code word and one for the end of the code; `pointUpTo` per word one more
    // than the last word at or before it with a point (0 for none).
    UnwatchedRunMap(const std::vector<CodeFlow>& flows, const std::vector<const DebugPoint*>& points,
                    const std::vector<std::uint32_t>& pointUpTo, const DebugInfo& debugInfo);

    // Whether a run passing points with that limit of instructions after the last point passed may run unwatched:
    // every way of the code without points is shorter.
    bool Fits(std::uint64_t limit) const { return usable_ && pointless_ + 2 < limit; }
    // Per code word, whether an unwatched run whose jumps run low may hand over to a watched run at the jump there:
    // the state is known where it goes, and no point lies there.
    const std::uint8_t* LeaveAt() const { return leaveAt_.data(); }
    // Per code word with a point, how many of the scopes entered in the unit on top a run keeps as it passes the
    // point (AllScopesKept where a jump out of loops lands nowhere, and wherever the code is not understood).
    std::uint32_t ScopesKeptAt(std::size_t word) const {
        return word < scopesKept_.size() ? scopesKept_[word] : AllScopesKept;
    }
    // The state where the run ended, given its local data (for the return cells), in the room `state` has from the
    // runs before; false when the cells do not lead back to the program's frame, as a sound program's never do.
    bool Take(const End& end, const std::uint8_t* data, std::size_t dataBytes, State& state);

private:
    // The last point passed in a frame since its start: Unset for none, Unsure where ways differ, else its word.
    static constexpr std::size_t Unset = SIZE_MAX - 1, Unsure = SIZE_MAX - 2;
    // What a frame's points made of the state since its start: units and scopes entered on top of the caller's, the
    // file named last (null for none; one of its own where ways that named different files meet).
    struct Passed {
        std::vector<const DebugUnit*> units;
        std::vector<const DebugScope*> scopes;
        const std::string* file = nullptr;
    };
    struct Frame {
        std::size_t entry;
        std::size_t cell = CodeFlow::NoCell;
        // Where its returns leave the state, when it has one.
        bool returns = false;
        Passed exit;
        std::size_t exitPoint = Unset;
        enum : std::uint8_t { New, Open, Done } followed = New;
    };
    static constexpr std::int32_t NoFrame = -1;

    // Each instruction is a node, by its ordinal; the end of the code is one more.
    bool FindFrames();
    bool Follow(std::size_t frame);
    // Merges what reaches node `to`; false where the frames' states differ, but in scopes left by a jump out of them.
    bool Reach(std::size_t to, const Passed& passed, std::size_t point, std::vector<std::size_t>& ahead);
    bool Apply(const DebugPoint& point, bool ownFrame, Passed& passed) const;
    const Passed& Out(std::size_t node, std::size_t& point) const;
    // The first code word of the node's instruction (the end of the code for the last node).
    std::size_t WordOf(std::size_t node) const;
    // The node a jump or call at `node` goes to (0 for any other instruction).
    std::size_t Target(std::size_t node) const;
    // The last point passed where the jump at `from` lands at `to`, in the frame of `to`.
    std::size_t LandingPoint(std::size_t from, std::size_t to) const;
    // The file named last in the frame of `to` there (null for none).
    const std::string* LandingFile(std::size_t from, std::size_t to) const;
    // Where a way comes with scopes on top of those the other ways bring (see Reach), the scopes the point there keeps.
    bool FindScopesLeft();
    bool CheckStops();
    void CountPointless();

    std::vector<CodeFlow> flows_;
    std::vector<const DebugPoint*> points_;
    const DebugInfo* debugInfo_ = nullptr;
    std::vector<std::int32_t> nodeOf_;
    std::vector<std::int32_t> frameOf_;
    std::vector<Frame> frames_;
    // Per frame, the nodes its returns go back to.
    std::vector<std::vector<std::size_t>> returnsTo_;
    std::vector<std::int32_t> in_;
    std::vector<std::size_t> inPoint_;
    std::vector<Passed> passed_;
    // Per node, the outcome of its own point applied to what reaches it.
    std::vector<std::int32_t> out_;
    std::vector<std::uint8_t> leaveAt_;
    std::vector<std::uint32_t> scopesKept_;
    std::vector<std::uint32_t> pointUpTo_;
    std::uint64_t pointless_ = UINT64_MAX - 2;
    bool usable_ = false;
    // Take's room, kept from one run to the next: the frames out to the program's, their last points, a jump's landing.
    std::vector<const Passed*> chain_;
    std::vector<std::size_t> lastPoints_;
    Passed landed_;
};

} // namespace interpreter
