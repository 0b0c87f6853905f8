#pragma once
// Decides which lines of a scheme close a loop: lines are offered one by one, and a line is refused when its
// destination already reaches its source through the lines taken so far. The lines taken are kept in a
// topological order of the nodes that each new line repairs only between its two ends, so that a scheme whose
// lines mostly run forward costs about one step per line rather than a reachability table over all nodes.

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
    // The nodes the search from `from` reaches through the lines taken, in one direction, within the bounds of
    // the order; stops at `target` and tells whether it was reached.
    bool Search(int32_t from, int32_t target, bool forward, int32_t lower, int32_t upper,
                std::vector<int32_t>& reached);
    void Reorder();

    // The lines taken, as a list per node and direction threaded through flat arrays: the first line of a
    // node's list, and after each line the next of the same list (−1 ends a list).
    struct Links {
        std::vector<int32_t> first;
        std::vector<int32_t> next;
        std::vector<int32_t> other;

        void Add(int32_t from, int32_t to);
    };

    std::vector<int32_t> order_;
    Links outgoing_;
    Links incoming_;
    std::vector<uint32_t> visited_;
    uint32_t stamp_ = 0;
    std::vector<int32_t> forward_;
    std::vector<int32_t> backward_;
    std::vector<int32_t> stack_;
};

} // namespace studio
