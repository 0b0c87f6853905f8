#include "studio/fbd_model/RunOrderLoopBreaker.h"

#include <algorithm>

namespace studio {

RunOrderLoopBreaker::RunOrderLoopBreaker(std::size_t count)
    : order_(count), outgoing_{std::vector<int32_t>(count, -1), {}, {}}, incoming_{std::vector<int32_t>(count, -1),
                                                                                   {},
                                                                                   {}},
      visited_(count, 0) {
    for (std::size_t i = 0; i < count; ++i)
        order_[i] = static_cast<int32_t>(i);
}

bool RunOrderLoopBreaker::Add(int32_t source, int32_t destination) {
    if (source == destination)
        return false;
    const int32_t upper = order_[static_cast<std::size_t>(source)];
    const int32_t lower = order_[static_cast<std::size_t>(destination)];
    if (lower < upper) {
        // Only the nodes ordered between the two ends can lie on a way back, and only they need a new place.
        ++stamp_;
        if (Search(destination, source, true, lower, upper, forward_))
            return false;
        Search(source, -1, false, lower, upper, backward_);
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

bool RunOrderLoopBreaker::Search(int32_t from, int32_t target, bool forward, int32_t lower, int32_t upper,
                                 std::vector<int32_t>& reached) {
    reached.clear();
    stack_.assign(1, from);
    visited_[static_cast<std::size_t>(from)] = stamp_;
    while (!stack_.empty()) {
        const int32_t node = stack_.back();
        stack_.pop_back();
        reached.push_back(node);
        const Links& links = forward ? outgoing_ : incoming_;
        for (int32_t link = links.first[static_cast<std::size_t>(node)]; link >= 0;
             link = links.next[static_cast<std::size_t>(link)]) {
            const int32_t other = links.other[static_cast<std::size_t>(link)];
            if (other == target)
                return true;
            const auto index = static_cast<std::size_t>(other);
            const int32_t place = order_[index];
            const bool within = forward ? place <= upper : place > lower;
            if (within && visited_[index] != stamp_) {
                visited_[index] = stamp_;
                stack_.push_back(other);
            }
        }
    }
    return false;
}

// The nodes that reach the source come before those the destination reaches, each side in its old order, in
// the places both sides held.
void RunOrderLoopBreaker::Reorder() {
    auto byOrder = [this](int32_t a, int32_t b) {
        return order_[static_cast<std::size_t>(a)] < order_[static_cast<std::size_t>(b)];
    };
    std::sort(backward_.begin(), backward_.end(), byOrder);
    std::sort(forward_.begin(), forward_.end(), byOrder);
    std::vector<int32_t> places;
    places.reserve(backward_.size() + forward_.size());
    for (const int32_t node : backward_)
        places.push_back(order_[static_cast<std::size_t>(node)]);
    for (const int32_t node : forward_)
        places.push_back(order_[static_cast<std::size_t>(node)]);
    std::sort(places.begin(), places.end());
    std::size_t next = 0;
    for (const int32_t node : backward_)
        order_[static_cast<std::size_t>(node)] = places[next++];
    for (const int32_t node : forward_)
        order_[static_cast<std::size_t>(node)] = places[next++];
}

} // namespace studio
