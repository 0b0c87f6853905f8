/*
 * Marks which edges of a list close a loop, narrowing the graph before any edge reaches the
 * breaker. The passes run in a fixed order, each reading what the one before left in the members:
 * compact node numbers with edge lists, then strongly connected components with a finishing order,
 * then breaker places. Every one of these is rebuilt per call; only the stamped numbering carries
 * over, and a stale stamp voids its entries.
 */
#include "studio/fbd_model/RunOrderLoopFinder.h"

#include <algorithm>

namespace studio {

RunOrderLoopFinder::RunOrderLoopFinder(std::size_t count) : local_(count, 0), seen_(count, 0) {}

std::vector<bool> RunOrderLoopFinder::Find(std::span<const RunOrderArc> edges) {
    Number(edges);
    FindComponents();
    PlaceComponents();
    RunOrderLoopBreaker breaker(placed_);
    std::vector<bool> closes(edges.size(), false);
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const RunOrderArc& edge = edges[i];
        if (edge.source == edge.destination) {
            closes[i] = true;
            continue;
        }
        const auto source = static_cast<std::size_t>(local_[static_cast<std::size_t>(edge.source)]);
        const auto destination = static_cast<std::size_t>(local_[static_cast<std::size_t>(edge.destination)]);
        // Two different nodes sharing a component make its size at least two, so both have a
        // breaker place and −1 is not passed on. Edges between components keep the false set
        // above.
        if (component_[source] == component_[destination])
            closes[i] = !breaker.Add(place_[source], place_[destination]);
    }
    return closes;
}

void RunOrderLoopFinder::Number(std::span<const RunOrderArc> edges) {
    // A new stamp voids the earlier numbers without clearing, so a call costs by its edges rather
    // than by the whole graph.
    ++stamp_;
    global_.clear();
    for (const RunOrderArc& edge : edges) {
        for (const int32_t node : {edge.source, edge.destination}) {
            const auto index = static_cast<std::size_t>(node);
            if (seen_[index] == stamp_)
                continue;
            seen_[index] = stamp_;
            local_[index] = static_cast<int32_t>(global_.size());
            global_.push_back(node);
        }
    }
    // Counts go one slot past their source, so the running sum turns them into starts, with an end
    // entry for the last node. Edges 5→7, 7→5, 5→9 number the nodes 0, 1, 2, count to 0, 2, 1, 0
    // and sum to 0, 2, 3, 3; the targets become 1, 2, 0.
    firstOut_.assign(global_.size() + 1, 0);
    for (const RunOrderArc& edge : edges)
        ++firstOut_[static_cast<std::size_t>(local_[static_cast<std::size_t>(edge.source)]) + 1];
    for (std::size_t i = 1; i < firstOut_.size(); ++i)
        firstOut_[i] += firstOut_[i - 1];
    targets_.resize(edges.size());
    edgeAt_.assign(firstOut_.begin(), firstOut_.end() - 1);
    for (const RunOrderArc& edge : edges) {
        const auto source = static_cast<std::size_t>(local_[static_cast<std::size_t>(edge.source)]);
        targets_[static_cast<std::size_t>(edgeAt_[source]++)] = local_[static_cast<std::size_t>(edge.destination)];
    }
}

// A node is on the search's stack while it has been reached and has no component yet.
void RunOrderLoopFinder::FindComponents() {
    const std::size_t count = global_.size();
    reachedAt_.assign(count, -1);
    lowest_.assign(count, 0);
    edgeAt_.assign(firstOut_.begin(), firstOut_.end() - 1);
    component_.assign(count, -1);
    componentSize_.clear();
    finished_.clear();
    int32_t reached = 0;
    std::vector<int32_t> stack;
    // Holds just the nodes with edges still to take, the way from the root; a finished node leaves
    // it but may stay on the stack.
    std::vector<int32_t> path;
    const auto reach = [&](int32_t node) {
        reachedAt_[static_cast<std::size_t>(node)] = lowest_[static_cast<std::size_t>(node)] = reached++;
        stack.push_back(node);
        path.push_back(node);
    };
    for (std::size_t root = 0; root < count; ++root) {
        if (reachedAt_[root] >= 0)
            continue;
        reach(static_cast<int32_t>(root));
        while (!path.empty()) {
            const auto node = static_cast<std::size_t>(path.back());
            if (edgeAt_[node] < firstOut_[node + 1]) {
                const auto next = static_cast<std::size_t>(targets_[static_cast<std::size_t>(edgeAt_[node]++)]);
                // A node that already has a component cannot lead back here, so its number must
                // not lower this one.
                if (reachedAt_[next] < 0)
                    reach(static_cast<int32_t>(next));
                else if (component_[next] < 0)
                    lowest_[node] = std::min(lowest_[node], reachedAt_[next]);
                continue;
            }
            path.pop_back();
            finished_.push_back(static_cast<int32_t>(node));
            if (!path.empty()) {
                const auto parent = static_cast<std::size_t>(path.back());
                lowest_[parent] = std::min(lowest_[parent], lowest_[node]);
            }
            // Only the first reached node of a component keeps its own number; the rest of the
            // component lies above it on the stack. With 0→1 and 1→0, node 1 ends with lowest 0
            // and waits, then node 0 pops both.
            if (lowest_[node] != reachedAt_[node])
                continue;
            const auto component = static_cast<int32_t>(componentSize_.size());
            int32_t size = 0;
            int32_t member = -1;
            while (member != static_cast<int32_t>(node)) {
                member = stack.back();
                stack.pop_back();
                component_[static_cast<std::size_t>(member)] = component;
                ++size;
            }
            componentSize_.push_back(size);
        }
    }
}

// Counting the places of each component first, then handing them out to its nodes from the last finished.
void RunOrderLoopFinder::PlaceComponents() {
    std::vector<int32_t>& next = componentPlace_;
    next.assign(componentSize_.size(), 0);
    placed_ = 0;
    for (std::size_t component = 0; component < componentSize_.size(); ++component) {
        // Sizes 1, 3, 2 give starts 0, 0, 3 and five places; a single node's start goes unused.
        next[component] = static_cast<int32_t>(placed_);
        if (componentSize_[component] > 1)
            placed_ += static_cast<std::size_t>(componentSize_[component]);
    }
    place_.assign(global_.size(), -1);
    for (auto node = finished_.rbegin(); node != finished_.rend(); ++node) {
        const auto component = static_cast<std::size_t>(component_[static_cast<std::size_t>(*node)]);
        if (componentSize_[component] > 1)
            place_[static_cast<std::size_t>(*node)] = next[component]++;
    }
}

} // namespace studio
