#pragma once
// The order in which a diagram runs its elements, which the diagram does not state: derived from where the
// elements lie and how lines join them. Elements are taken in rows from the top, left to right, data arrays
// first; each connected group of a container runs from its first element that waits for no other, and after an
// element come the contents of its sections and then, depth first, the elements that waited only for it.
// Lines that feed an earlier element close a loop: they are left out of the order, and those between function
// blocks are marked so that they are drawn red. The whole work happens in the constructor, which writes the
// numbers into the elements and the marks into the lines.

#include "studio/fbd_model/FbdGeometry.h"
#include "studio/fbd_model/RunOrderLoopFinder.h"

#include <cstdint>
#include <functional>
#include <map>
#include <queue>
#include <span>
#include <tuple>
#include <vector>

namespace studio {

class CFBDConnection;
class CFBDElement;
class FbdScheme;

struct RunOrderNode {
    int32_t x = 0;
    int32_t y = 0;
    CFBDElement* element = nullptr;
    // What the ordering reads of the element, taken once, so that sorting and linking stay within the nodes.
    int32_t kind = 0;
    int32_t id = 0;
    int32_t width = 0;
    FbdPoint firstInput;
    FbdPoint firstOutput;
};

struct RunOrderEdge {
    int32_t sourceKind = 0;
    int32_t destinationKind = 0;
    int32_t sourceId = 0;
    int32_t destinationId = 0;
    int32_t source = -1;
    int32_t destination = -1;
    // From the source's output to the destination's input: below 1 the line runs back (or up).
    int32_t dx = 0;
    int32_t dy = 0;
    CFBDConnection* connection = nullptr;
    // The line's id, taken once, so that sorting the edges reads no line.
    int32_t connectionId = 0;
};

// One connected part of the elements of a container.
struct RunOrderGroup {
    int32_t id = 0;
    // Highest node index first.
    std::vector<int32_t> nodes;
    std::vector<int32_t> edges;
    // The first node that waits for none; −1 when every node waits.
    int32_t start = -1;
};

class CFBDRunOrderGraph {
public:
    explicit CFBDRunOrderGraph(const FbdScheme& scheme);
    CFBDRunOrderGraph(const CFBDRunOrderGraph&) = delete;
    CFBDRunOrderGraph& operator=(const CFBDRunOrderGraph&) = delete;

private:
    using ContainerKey = std::tuple<int32_t, int32_t, int32_t>;

    // The nodes of one group still to be numbered, and which of them wait for no other: the lowest index first.
    // A node leaves the drain when it is numbered; the queue may still hold it then, and passes it over.
    struct Drain {
        int32_t group;
        std::priority_queue<int32_t, std::vector<int32_t>, std::greater<>> ready;
    };

    // An edge of a node's list with the node at its other end, so that walking the lines reads no edge.
    struct EdgeEnd {
        int32_t edge;
        int32_t node;
    };

    // Lists of edges by node, one after another in one array.
    struct EdgeLists {
        std::vector<int32_t> start;
        std::vector<EdgeEnd> edges;

        std::span<const EdgeEnd> Of(int32_t node) const;
    };

    static std::vector<RunOrderNode> CollectNodes(const FbdScheme& scheme);
    void SortNodes();
    void CollectEdges(const FbdScheme& scheme);
    void SortEdges();
    void LinkEdges();
    void OrderNodes(const std::vector<int32_t>& list);
    RunOrderGroup FormGroup(int32_t first, uint32_t list);
    // Takes the node into the group, and its lines not yet in one; gives the nodes at their other ends that were
    // not in the group yet.
    void MarkNode(int32_t node, uint32_t list, RunOrderGroup& group, std::vector<int32_t>& reached);
    void BreakLoops(RunOrderGroup& group);
    void DrainGroup(const RunOrderGroup& group);
    void NumberNode(int32_t node, Drain& drain);
    // Numbers the node and what it alone held back; gives the nodes that became ready by it.
    bool Number(int32_t node, Drain& drain, std::vector<int32_t>& becameReady);
    // The nearest node of `candidates` still in the drain (a variable or message when `specialOnly`); −1 if none.
    int32_t NextReady(std::span<const int32_t> candidates, const Drain& drain, bool specialOnly) const;

    std::vector<RunOrderNode> nodes_;
    std::vector<RunOrderEdge> edges_;
    // The nodes not yet handed to a group, by the container they lie in (kind 0: the scheme itself).
    std::map<ContainerKey, std::vector<int32_t>> unplacedNodes_;
    // The group an edge was handed to (0: none yet); −1 once it is left out or its destination was told.
    std::vector<int32_t> edgeGroup_;
    EdgeLists touching_;
    EdgeLists leaving_;
    // What the ordering changes of each node, side by side, as the walks over the lines reach the nodes in no
    // order: its number (−1: none yet), written into the elements at the end in the order of the nodes; the lines
    // it still waits for; the group, list and drain it was last taken into; and whether it is a variable or message,
    // which run as soon as they can.
    struct NodeState {
        int32_t order = -1;
        int32_t inDegree = 0;
        int32_t group = 0;
        uint32_t list = 0;
        int32_t drain = 0;
        bool special = false;
    };
    std::vector<NodeState> state_;
    RunOrderLoopFinder loops_;
    int32_t counter_ = 1;
    int32_t groups_ = 0;
    uint32_t lists_ = 0;
};

} // namespace studio
