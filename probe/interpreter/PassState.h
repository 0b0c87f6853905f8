#pragma once
// What passing debug points reads and changes besides the position and the file, as it stands before a stretch: the
// scopes a run counted (left, and the points of those entered) and the debugger's stacks of units and scopes. Passing
// the same points from states that compare equal has the same effect, so a settled run that comes back to a stretch
// in the state it began it with goes round the same stretches to the same state again.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace interpreter {

class PassState {
public:
    // Enough for a few calls deep with a few scopes each; a deeper state is unknown.
    static constexpr std::size_t Room = 24;

    // Empty; the room for the items is left as it is (only the items added are read).
    PassState() {}

    // Each part is added as its count, then its items, so that two parts never read as one.
    void Add(std::uintptr_t item) {
        if (size_ == Room) {
            known_ = false;
            return;
        }
        items_[size_++] = item;
    }
    void Add(const void* item) { Add(reinterpret_cast<std::uintptr_t>(item)); }
    void Clear() {
        size_ = 0;
        known_ = true;
    }
    // False when it did not fit: an unknown state equals none.
    bool Known() const { return known_; }

    friend bool operator==(const PassState& a, const PassState& b) {
        return a.known_ && b.known_ && a.size_ == b.size_ &&
               std::equal(a.items_.begin(), a.items_.begin() + static_cast<std::ptrdiff_t>(a.size_), b.items_.begin());
    }

private:
    std::array<std::uintptr_t, Room> items_;
    std::size_t size_ = 0;
    bool known_ = true;
};

} // namespace interpreter
