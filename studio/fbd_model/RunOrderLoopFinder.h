#pragma once
// Decides which edges of a group close a loop, as `RunOrderLoopBreaker` decides them when it is offered every
// edge in turn, with the breaker doing only the part it has to. A way back from an edge's destination to its
// source, with the edge, is a loop of the whole graph, so it stays within one strongly connected component of it:
// an edge between two components never closes a loop, and one within a component closes one only through edges
// of that component. One pass of Tarjan's search finds the components; the edges between them are taken at once,
// and the breaker is offered those within, over the nodes of the components only, placed first component by
// component and within each in the reverse of the order the search finished them, where only the edges that lead
// back to a node still being searched run backward.

#include "studio/fbd_model/RunOrderLoopBreaker.h"

#include <cstdint>
#include <span>
#include <vector>

namespace studio {

struct RunOrderArc {
    int32_t source = -1;
    int32_t destination = -1;
};

class RunOrderLoopFinder {
public:
    // Nodes 0 … count − 1, of which each call sees those its edges join.
    explicit RunOrderLoopFinder(std::size_t count);

    // For the edges in the order they are offered: whether each closes a loop with the edges before it that did
    // not. An edge from a node to itself closes one.
    std::vector<bool> Find(std::span<const RunOrderArc> edges);

private:
    // The nodes of the edges, numbered from 0 in the order they first appear, with their outgoing edges.
    void Number(std::span<const RunOrderArc> edges);
    // Tarjan's search over the numbered nodes without recursion, a loop of lines being as long as the scheme.
    void FindComponents();
    // The breaker's number of each node within a component of more than one node.
    void PlaceComponents();

    // Per node of the whole graph: its number in the current call, valid while `stamp_` matches.
    std::vector<int32_t> local_;
    std::vector<uint32_t> seen_;
    uint32_t stamp_ = 0;
    // Per numbered node: which node of the whole graph it is, where its edges start among the targets, the next
    // of them the search takes, when the search reached it and the earliest reached node on the stack it leads
    // to, its component and its number in the breaker (−1 outside it).
    std::vector<int32_t> global_;
    std::vector<int32_t> firstOut_;
    std::vector<int32_t> targets_;
    std::vector<int32_t> edgeAt_;
    std::vector<int32_t> reachedAt_;
    std::vector<int32_t> lowest_;
    std::vector<int32_t> component_;
    std::vector<int32_t> place_;
    // The nodes in the order the search finished them, the size of each component, and the nodes in the breaker.
    std::vector<int32_t> finished_;
    std::vector<int32_t> componentSize_;
    std::vector<int32_t> componentPlace_;
    std::size_t placed_ = 0;
};

} // namespace studio
