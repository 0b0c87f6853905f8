#include "studio/fbd_model/RunOrderLoopBreaker.h"

#include <algorithm>

namespace studio {

namespace {

// The places lie between 0 and PlaceRange; spread evenly, they leave gaps wide enough for all the nodes at once.
constexpr int64_t PlaceRange = int64_t{1} << 62;

} // namespace

RunOrderLoopBreaker::RunOrderLoopBreaker(std::size_t count)
    : place_(count), previous_(count),
      next_(count), outgoing_{std::vector<int32_t>(count, -1), {}, {}}, incoming_{std::vector<int32_t>(count, -1),
                                                                                  {},
                                                                                  {}},
      reachedForward_(count, 0), reachedBackward_(count, 0), moved_(count, 0) {
    for (std::size_t i = 0; i < count; ++i) {
        previous_[i] = static_cast<int32_t>(i) - 1;
        next_[i] = i + 1 < count ? static_cast<int32_t>(i) + 1 : -1;
    }
    if (count > 0) {
        head_ = 0;
        tail_ = static_cast<int32_t>(count) - 1;
        PlaceEvenly(head_, count, 0, PlaceRange);
    }
}

bool RunOrderLoopBreaker::Add(int32_t source, int32_t destination) {
    if (source == destination)
        return false;
    if (place_[static_cast<std::size_t>(destination)] < place_[static_cast<std::size_t>(source)]) {
        if (SearchToward(source, destination))
            return false;
        Reorder();
    }
    outgoing_.Add(source, destination);
    incoming_.Add(destination, source);
    return true;
}

void RunOrderLoopBreaker::Links::Add(int32_t from, int32_t to) {
    next.push_back(first[static_cast<std::size_t>(from)]);
    other.push_back(to);
    first[static_cast<std::size_t>(from)] = static_cast<int32_t>(other.size() - 1);
}

// Each search takes its nodes in the order of their places (every line taken runs forward, so a search never
// comes back past a node it took), and they take turns while the forward one is still behind the backward one.
// A way from the destination to the source would have to cross between the two, where one search has reached a
// node the other took.
bool RunOrderLoopBreaker::SearchToward(int32_t source, int32_t destination) {
    ++stamp_;
    forward_.clear();
    backward_.clear();
    waitingForward_.assign(1, {place_[static_cast<std::size_t>(destination)], destination});
    waitingBackward_.assign(1, {-place_[static_cast<std::size_t>(source)], source});
    reachedForward_[static_cast<std::size_t>(destination)] = stamp_;
    reachedBackward_[static_cast<std::size_t>(source)] = stamp_;
    bool forward = true;
    while (!waitingForward_.empty() && !waitingBackward_.empty() &&
           waitingForward_.front().key < -waitingBackward_.front().key) {
        if (Step(forward))
            return true;
        forward = !forward;
    }
    return false;
}

bool RunOrderLoopBreaker::Step(bool forward) {
    auto& waiting = forward ? waitingForward_ : waitingBackward_;
    const auto before = [](const Waiting& a, const Waiting& b) { return a.key > b.key; };
    std::pop_heap(waiting.begin(), waiting.end(), before);
    const int32_t node = waiting.back().node;
    waiting.pop_back();
    (forward ? forward_ : backward_).push_back(node);
    const Links& links = forward ? outgoing_ : incoming_;
    auto& reached = forward ? reachedForward_ : reachedBackward_;
    const auto& reachedByOther = forward ? reachedBackward_ : reachedForward_;
    for (int32_t link = links.first[static_cast<std::size_t>(node)]; link >= 0;
         link = links.next[static_cast<std::size_t>(link)]) {
        const auto other = static_cast<std::size_t>(links.other[static_cast<std::size_t>(link)]);
        if (reachedByOther[other] == stamp_)
            return true;
        if (reached[other] == stamp_)
            continue;
        reached[other] = stamp_;
        waiting.push_back({forward ? place_[other] : -place_[other], static_cast<int32_t>(other)});
        std::push_heap(waiting.begin(), waiting.end(), before);
    }
    return false;
}

// Every node the forward search took lies before every node the backward one took, and the searches stopped
// where the forward one's next node lies beyond the backward one's. The taken nodes go, backward ones first,
// right before the nearer of the forward search's next node and the first node the backward search took: nodes
// that stay where they were and lie before that point are before it either way, and so is every node that leads
// to a node of the backward search; every node that a node of the forward search leads to lies after it.
void RunOrderLoopBreaker::Reorder() {
    int32_t before = backward_.empty() ? -1 : backward_.back();
    if (!waitingForward_.empty() &&
        (before < 0 || waitingForward_.front().key < place_[static_cast<std::size_t>(before)]))
        before = waitingForward_.front().node;
    for (const int32_t node : forward_)
        moved_[static_cast<std::size_t>(node)] = stamp_;
    for (const int32_t node : backward_)
        moved_[static_cast<std::size_t>(node)] = stamp_;
    int32_t after = before < 0 ? tail_ : previous_[static_cast<std::size_t>(before)];
    while (after >= 0 && moved_[static_cast<std::size_t>(after)] == stamp_)
        after = previous_[static_cast<std::size_t>(after)];
    for (const int32_t node : forward_)
        Unlink(node);
    for (const int32_t node : backward_)
        Unlink(node);
    // Each search took its nodes in order from its own end.
    std::reverse(backward_.begin(), backward_.end());
    backward_.insert(backward_.end(), forward_.begin(), forward_.end());
    Insert(after, backward_);
}

void RunOrderLoopBreaker::Unlink(int32_t node) {
    const auto index = static_cast<std::size_t>(node);
    const int32_t before = previous_[index];
    const int32_t after = next_[index];
    (before < 0 ? head_ : next_[static_cast<std::size_t>(before)]) = after;
    (after < 0 ? tail_ : previous_[static_cast<std::size_t>(after)]) = before;
}

void RunOrderLoopBreaker::Insert(int32_t after, const std::vector<int32_t>& nodes) {
    const int32_t following = after < 0 ? head_ : next_[static_cast<std::size_t>(after)];
    const int64_t low = after < 0 ? 0 : place_[static_cast<std::size_t>(after)];
    const int64_t high = following < 0 ? PlaceRange : place_[static_cast<std::size_t>(following)];
    int32_t last = after;
    for (const int32_t node : nodes) {
        previous_[static_cast<std::size_t>(node)] = last;
        (last < 0 ? head_ : next_[static_cast<std::size_t>(last)]) = node;
        last = node;
    }
    next_[static_cast<std::size_t>(last)] = following;
    (following < 0 ? tail_ : previous_[static_cast<std::size_t>(following)]) = last;
    if (!PlaceEvenly(nodes.front(), nodes.size(), low, high))
        Respread(nodes.front(), last, nodes.size(), low);
}

// The smallest stretch of places around the gap, aligned on its size 2^b, that holds at most (4/3)^b nodes, so
// that a gap which keeps being filled takes a wider stretch each time it runs out and the work stays a few
// places per node on the whole; the stretch of all places takes any number of nodes.
void RunOrderLoopBreaker::Respread(int32_t first, int32_t last, std::size_t count, int64_t low) {
    double capacity = 1;
    for (int bits = 1;; ++bits) {
        capacity *= 4.0 / 3.0;
        const int64_t size = int64_t{1} << bits;
        const int64_t base = low & ~(size - 1);
        for (int32_t before = previous_[static_cast<std::size_t>(first)];
             before >= 0 && place_[static_cast<std::size_t>(before)] >= base;
             before = previous_[static_cast<std::size_t>(first)]) {
            first = before;
            ++count;
        }
        for (int32_t after = next_[static_cast<std::size_t>(last)];
             after >= 0 && place_[static_cast<std::size_t>(after)] < base + size;
             after = next_[static_cast<std::size_t>(last)]) {
            last = after;
            ++count;
        }
        if (static_cast<double>(count) <= capacity || size == PlaceRange) {
            PlaceEvenly(first, count, base - 1, base + size);
            return;
        }
    }
}

bool RunOrderLoopBreaker::PlaceEvenly(int32_t first, std::size_t count, int64_t low, int64_t high) {
    const int64_t step = (high - low) / static_cast<int64_t>(count + 1);
    if (step < 1)
        return false;
    int64_t place = low;
    for (int32_t node = first; count > 0; --count, node = next_[static_cast<std::size_t>(node)]) {
        place += step;
        place_[static_cast<std::size_t>(node)] = place;
    }
    return true;
}

} // namespace studio
