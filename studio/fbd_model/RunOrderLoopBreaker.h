#pragma once
// Decides which lines of a scheme close a loop: lines are offered one by one, and a line is refused when its
// destination already reaches its source through the lines taken so far. The lines taken are kept in a
// topological order of the nodes. A line that runs forward in it costs one comparison; a line back is answered by
// two searches that go toward each other, the one from the destination through the nearest places first and the
// one from the source through the farthest, and stop where they pass, so that the nodes they move are those near
// the line's ends rather than all the nodes between them.

#include <cstdint>
#include <vector>

namespace studio {

class RunOrderLoopBreaker {
public:
    // Nodes 0 … count − 1, first ordered by their numbers.
    explicit RunOrderLoopBreaker(std::size_t count);

    // Takes the line unless it closes a loop; false when it does (a line from a node to itself included).
    bool Add(int32_t source, int32_t destination);

private:
    // A node waiting in a search: its place forward, the place negated backward, so that in both searches the
    // lowest key is taken next.
    struct Waiting {
        int64_t key;
        int32_t node;
    };

    // The lines taken, as a list per node and direction threaded through flat arrays: the first line of a
    // node's list, and after each line the next of the same list (−1 ends a list).
    struct Links {
        std::vector<int32_t> first;
        std::vector<int32_t> next;
        std::vector<int32_t> other;

        void Add(int32_t from, int32_t to);
    };

    // Searches from `destination` forward and from `source` backward; true when they meet.
    bool SearchToward(int32_t source, int32_t destination);
    // Takes the next node of one search and marks its neighbours; true when one of them the other search reached.
    bool Step(bool forward);
    // Places the nodes the backward search took, then those the forward one took, where the searches passed.
    void Reorder();
    void Unlink(int32_t node);
    // Links the nodes in after `after` (−1: at the start of the order) and gives them places in the gap there,
    // spreading the places of the nodes around it when the gap is too narrow.
    void Insert(int32_t after, const std::vector<int32_t>& nodes);
    // New places for the `count` nodes `first` … `last`, just linked in after the place `low`, and for enough of
    // the nodes around them to leave gaps.
    void Respread(int32_t first, int32_t last, std::size_t count, int64_t low);
    // Places `count` nodes from `first` on evenly between `low` and `high`, both left out; false when they do not
    // fit.
    bool PlaceEvenly(int32_t first, std::size_t count, int64_t low, int64_t high);

    // The order as a list of nodes with places that grow along it and gaps between them.
    std::vector<int64_t> place_;
    std::vector<int32_t> previous_;
    std::vector<int32_t> next_;
    int32_t head_ = -1;
    int32_t tail_ = -1;
    Links outgoing_;
    Links incoming_;
    // Which search reached a node in the current line's turn, and which nodes move.
    std::vector<uint32_t> reachedForward_;
    std::vector<uint32_t> reachedBackward_;
    std::vector<uint32_t> moved_;
    uint32_t stamp_ = 0;
    std::vector<Waiting> waitingForward_;
    std::vector<Waiting> waitingBackward_;
    std::vector<int32_t> forward_;
    std::vector<int32_t> backward_;
};

} // namespace studio
