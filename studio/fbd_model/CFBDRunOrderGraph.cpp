#include "studio/fbd_model/CFBDRunOrderGraph.h"

#include "fbdformat/FbdSchemeFile.h"
#include "studio/fbd_model/CFBDConnection.h"
#include "studio/fbd_model/CFBDElement.h"
#include "studio/fbd_model/FbdScheme.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace studio {

namespace {

bool IsSpecialKind(int32_t kind) {
    return kind == fbdformat::FbdVariableKind || kind == fbdformat::FbdVariableDAKind ||
           kind == fbdformat::FbdMessageKind;
}

// A stable merge sort that needs of `less` only that it answers every pair the same way each time: the row
// order below is no strict weak order (nearness in y does not carry over), which the standard sorts require.
template <typename Item, typename Less> void MergeSort(std::vector<Item>& items, Less less) {
    std::vector<Item> merged(items.size());
    for (std::size_t width = 1; width < items.size(); width *= 2) {
        for (std::size_t begin = 0; begin < items.size(); begin += 2 * width) {
            const std::size_t middle = std::min(begin + width, items.size());
            const std::size_t end = std::min(begin + 2 * width, items.size());
            std::size_t left = begin;
            std::size_t right = middle;
            std::size_t out = begin;
            while (left < middle && right < end)
                merged[out++] = less(items[right], items[left]) ? items[right++] : items[left++];
            while (left < middle)
                merged[out++] = items[left++];
            while (right < end)
                merged[out++] = items[right++];
        }
        items.swap(merged);
    }
}

// What the sorts of the nodes compare, with the node it stands for: the sorts move these rather than the nodes,
// three times their size.
struct NodeSortKey {
    int32_t y;
    int32_t x;
    int32_t kind;
    int32_t id;
    int32_t node;
};

// What the sorts of the edges compare, with the edge it stands for.
struct EdgeSortKey {
    uint64_t key;
    int32_t tie;
    int32_t edge;
};

// A data array runs before everything else; otherwise elements within 10 units of each other in y are in one
// row and run from left to right, and rows run from the top.
bool RunsEarlierInRow(const NodeSortKey& a, const NodeSortKey& b) {
    const bool aArray = a.kind == fbdformat::FbdDataArrayKind;
    const bool bArray = b.kind == fbdformat::FbdDataArrayKind;
    if (aArray != bArray)
        return aArray;
    if (std::abs(static_cast<int64_t>(b.y) - a.y) < 11)
        return a.x < b.x;
    return a.y < b.y;
}

FbdPoint FirstContact(const CFBDElement& element, bool input) {
    const auto& contacts = input ? element.GetInputs() : element.GetOutputs();
    return contacts.empty() ? FbdPoint{} : FbdPoint{contacts.front()->GetX(), contacts.front()->GetY()};
}

int64_t NodeKey(int32_t kind, int32_t id) {
    return (static_cast<int64_t>(kind) << 32) | static_cast<uint32_t>(id);
}

// The node of each element's key, in one array of slots at most half full, each line looking its two ends up in
// it: a table of separately allocated entries spread its lookups over memory as wide as the scheme.
class NodeIndex {
public:
    explicit NodeIndex(const std::vector<RunOrderNode>& nodes) {
        int bits = 4;
        while ((std::size_t{1} << bits) < 2 * nodes.size())
            ++bits;
        shift_ = 64 - bits;
        slots_.assign(std::size_t{1} << bits, Slot{});
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const int64_t key = NodeKey(nodes[i].kind, nodes[i].id);
            std::size_t slot = Home(key);
            while (slots_[slot].node >= 0)
                slot = (slot + 1) & (slots_.size() - 1);
            slots_[slot] = {key, static_cast<int32_t>(i)};
        }
    }

    // −1 when no node has the key.
    int32_t Find(int32_t kind, int32_t id) const {
        const int64_t key = NodeKey(kind, id);
        for (std::size_t slot = Home(key); slots_[slot].node >= 0; slot = (slot + 1) & (slots_.size() - 1)) {
            if (slots_[slot].key == key)
                return slots_[slot].node;
        }
        return -1;
    }

private:
    struct Slot {
        int64_t key = 0;
        int32_t node = -1;
    };

    // The high bits of the key times the golden ratio, which spread keys that differ in their low bits alone.
    std::size_t Home(int64_t key) const {
        return static_cast<std::size_t>((static_cast<uint64_t>(key) * 0x9E3779B97F4A7C15ull) >> shift_);
    }

    std::vector<Slot> slots_;
    int shift_ = 60;
};

} // namespace

CFBDRunOrderGraph::CFBDRunOrderGraph(const FbdScheme& scheme) : nodes_(CollectNodes(scheme)), loops_(nodes_.size()) {
    SortNodes();
    CollectEdges(scheme);
    SortEdges();
    LinkEdges();
    const auto topLevel = unplacedNodes_.find({0, 0, 0});
    if (topLevel == unplacedNodes_.end())
        return;
    const std::vector<int32_t> list = std::move(topLevel->second);
    unplacedNodes_.erase(topLevel);
    OrderNodes(list);
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        if (state_[i].order >= 0)
            nodes_[i].element->SetRunOrder(state_[i].order);
    }
}

std::vector<RunOrderNode> CFBDRunOrderGraph::CollectNodes(const FbdScheme& scheme) {
    std::vector<RunOrderNode> nodes;
    nodes.reserve(scheme.GetElementMap().size());
    for (const auto& [key, element] : scheme.GetElementMap()) {
        if (element->GetKind() == fbdformat::FbdCommentKind || element->IsCommented())
            continue;
        const int32_t kind = element->GetKind();
        nodes.push_back({element->GetX(), element->GetY(), element.get(), kind, element->GetId(), element->GetWidth(),
                         FirstContact(*element, true), FirstContact(*element, false)});
    }
    return nodes;
}

// By row order, within a row from the left; the kind and id make every key distinct, so that the result does
// not depend on the order of the element map.
void CFBDRunOrderGraph::SortNodes() {
    std::vector<NodeSortKey> keys;
    keys.reserve(nodes_.size());
    for (std::size_t i = 0; i < nodes_.size(); ++i)
        keys.push_back({nodes_[i].y, nodes_[i].x, nodes_[i].kind, nodes_[i].id, static_cast<int32_t>(i)});
    std::sort(keys.begin(), keys.end(), [](const NodeSortKey& a, const NodeSortKey& b) {
        return std::tuple(a.y, a.x, a.kind, a.id) < std::tuple(b.y, b.x, b.kind, b.id);
    });
    MergeSort(keys, RunsEarlierInRow);
    std::vector<RunOrderNode> sorted;
    sorted.reserve(nodes_.size());
    for (const NodeSortKey& key : keys)
        sorted.push_back(nodes_[static_cast<std::size_t>(key.node)]);
    nodes_.swap(sorted);
    const auto count = static_cast<int32_t>(nodes_.size());
    state_.assign(nodes_.size(), NodeState{});
    for (int32_t i = 0; i < count; ++i) {
        state_[static_cast<std::size_t>(i)].special = IsSpecialKind(nodes_[static_cast<std::size_t>(i)].kind);
        const CFBDElement& element = *nodes_[static_cast<std::size_t>(i)].element;
        const int32_t ownerKind = element.GetOwnerKind();
        const ContainerKey container = ownerKind == 0
                                           ? ContainerKey{0, 0, 0}
                                           : ContainerKey{ownerKind, element.GetOwnerId(), element.GetOwnerSection()};
        unplacedNodes_[container].push_back(i);
    }
}

void CFBDRunOrderGraph::CollectEdges(const FbdScheme& scheme) {
    const NodeIndex nodeOf(nodes_);
    edges_.reserve(scheme.GetConnectionMap().size());
    for (const auto& [id, line] : scheme.GetConnectionMap()) {
        line->SetClosesLoop(false);
        const int32_t source = nodeOf.Find(line->GetSourceKind(), line->GetSourceId());
        const int32_t destination = nodeOf.Find(line->GetDestinationKind(), line->GetDestinationId());
        if (source < 0 || destination < 0)
            continue;
        if (source == destination) {
            if (line->GetSourceKind() == fbdformat::FbdFunctionKind &&
                line->GetDestinationKind() == fbdformat::FbdFunctionKind)
                line->SetClosesLoop(true);
            continue;
        }
        const RunOrderNode& from = nodes_[static_cast<std::size_t>(source)];
        const FbdPoint input = nodes_[static_cast<std::size_t>(destination)].firstInput;
        edges_.push_back({line->GetSourceKind(), line->GetDestinationKind(), line->GetSourceId(),
                          line->GetDestinationId(), source, destination, input.x - from.firstOutput.x + from.width,
                          input.y - from.firstOutput.y, line.get(), line->GetId()});
    }
}

// Parallel lines make one edge, the line of the lowest id. Then the edges that run back come first, upward and
// level ones before downward ones, each kind by destination and then by source, so that every key differs.
void CFBDRunOrderGraph::SortEdges() {
    std::vector<EdgeSortKey> keys;
    keys.reserve(edges_.size());
    for (std::size_t i = 0; i < edges_.size(); ++i) {
        const RunOrderEdge& edge = edges_[i];
        keys.push_back({(static_cast<uint64_t>(edge.source) << 32) | static_cast<uint32_t>(edge.destination),
                        edge.connectionId, static_cast<int32_t>(i)});
    }
    std::sort(keys.begin(), keys.end(), [](const EdgeSortKey& a, const EdgeSortKey& b) {
        return std::tuple(a.key, a.tie) < std::tuple(b.key, b.tie);
    });
    const auto parallel = std::unique(keys.begin(), keys.end(),
                                      [](const EdgeSortKey& a, const EdgeSortKey& b) { return a.key == b.key; });
    keys.erase(parallel, keys.end());
    // Node numbers take 31 bits, so the two marks, the destination and the source fit one key.
    for (EdgeSortKey& key : keys) {
        const RunOrderEdge& edge = edges_[static_cast<std::size_t>(key.edge)];
        key.key = (static_cast<uint64_t>(edge.dx >= 1) << 63) | (static_cast<uint64_t>(edge.dy >= 1) << 62) |
                  (static_cast<uint64_t>(edge.destination) << 31) | static_cast<uint64_t>(edge.source);
    }
    std::sort(keys.begin(), keys.end(), [](const EdgeSortKey& a, const EdgeSortKey& b) { return a.key < b.key; });
    std::vector<RunOrderEdge> sorted;
    sorted.reserve(keys.size());
    for (const EdgeSortKey& key : keys)
        sorted.push_back(edges_[static_cast<std::size_t>(key.edge)]);
    edges_.swap(sorted);
}

std::span<const CFBDRunOrderGraph::EdgeEnd> CFBDRunOrderGraph::EdgeLists::Of(int32_t node) const {
    const auto index = static_cast<std::size_t>(node);
    return std::span<const EdgeEnd>(edges).subspan(static_cast<std::size_t>(start[index]),
                                                   static_cast<std::size_t>(start[index + 1] - start[index]));
}

void CFBDRunOrderGraph::LinkEdges() {
    edgeGroup_.assign(edges_.size(), 0);
    touching_.start.assign(nodes_.size() + 1, 0);
    leaving_.start.assign(nodes_.size() + 1, 0);
    for (const RunOrderEdge& edge : edges_) {
        ++touching_.start[static_cast<std::size_t>(edge.source) + 1];
        ++touching_.start[static_cast<std::size_t>(edge.destination) + 1];
        ++leaving_.start[static_cast<std::size_t>(edge.source) + 1];
    }
    for (std::size_t i = 1; i <= nodes_.size(); ++i) {
        touching_.start[i] += touching_.start[i - 1];
        leaving_.start[i] += leaving_.start[i - 1];
    }
    touching_.edges.resize(2 * edges_.size());
    leaving_.edges.resize(edges_.size());
    std::vector<int32_t> touchingNext(touching_.start.begin(), touching_.start.end() - 1);
    std::vector<int32_t> leavingNext(leaving_.start.begin(), leaving_.start.end() - 1);
    for (std::size_t i = 0; i < edges_.size(); ++i) {
        const auto edge = static_cast<int32_t>(i);
        const int32_t source = edges_[i].source;
        const int32_t destination = edges_[i].destination;
        touching_.edges[static_cast<std::size_t>(touchingNext[static_cast<std::size_t>(source)]++)] = {edge,
                                                                                                       destination};
        touching_.edges[static_cast<std::size_t>(touchingNext[static_cast<std::size_t>(destination)]++)] = {edge,
                                                                                                            source};
        leaving_.edges[static_cast<std::size_t>(leavingNext[static_cast<std::size_t>(source)]++)] = {edge, destination};
    }
}

void CFBDRunOrderGraph::OrderNodes(const std::vector<int32_t>& list) {
    const uint32_t listId = ++lists_;
    for (const int32_t node : list)
        state_[static_cast<std::size_t>(node)].list = listId;
    std::vector<RunOrderGroup> groups;
    for (const int32_t node : list) {
        if (state_[static_cast<std::size_t>(node)].list == listId)
            groups.push_back(FormGroup(node, listId));
    }
    std::stable_sort(groups.begin(), groups.end(), [](const RunOrderGroup& a, const RunOrderGroup& b) {
        const auto start = [](const RunOrderGroup& group) {
            return group.start < 0 ? std::numeric_limits<int32_t>::max() : group.start;
        };
        return start(a) < start(b);
    });
    for (const RunOrderGroup& group : groups)
        DrainGroup(group);
}

RunOrderGroup CFBDRunOrderGraph::FormGroup(int32_t first, uint32_t list) {
    RunOrderGroup group;
    group.id = ++groups_;
    std::vector<int32_t> reached{first};
    state_[static_cast<std::size_t>(first)].group = group.id;
    while (!reached.empty()) {
        const int32_t node = reached.back();
        reached.pop_back();
        MarkNode(node, list, group, reached);
    }
    std::sort(group.edges.begin(), group.edges.end());
    std::sort(group.nodes.begin(), group.nodes.end(), std::greater<>());
    BreakLoops(group);
    for (const int32_t edge : group.edges)
        ++state_[static_cast<std::size_t>(edges_[static_cast<std::size_t>(edge)].destination)].inDegree;
    for (auto node = group.nodes.rbegin(); node != group.nodes.rend(); ++node) {
        if (state_[static_cast<std::size_t>(*node)].inDegree == 0) {
            group.start = *node;
            break;
        }
    }
    return group;
}

// A node reached through the lines joins the group when it lies in the list being ordered; its lines join the
// group whatever container it lies in.
void CFBDRunOrderGraph::MarkNode(int32_t node, uint32_t list, RunOrderGroup& group, std::vector<int32_t>& reached) {
    const auto index = static_cast<std::size_t>(node);
    if (state_[index].list == list) {
        state_[index].list = 0;
        group.nodes.push_back(node);
    }
    for (const EdgeEnd& end : touching_.Of(node)) {
        const auto edge = static_cast<std::size_t>(end.edge);
        if (edgeGroup_[edge] != 0)
            continue;
        edgeGroup_[edge] = group.id;
        group.edges.push_back(end.edge);
        const auto other = static_cast<std::size_t>(end.node);
        if (state_[other].group != group.id) {
            state_[other].group = group.id;
            reached.push_back(end.node);
        }
    }
}

// The forward edges, last in the edge order, are taken first, so that of the edges of a loop the one that runs
// back is left out.
void CFBDRunOrderGraph::BreakLoops(RunOrderGroup& group) {
    if (group.edges.empty())
        return;
    std::vector<RunOrderArc> offered;
    offered.reserve(group.edges.size());
    for (auto edge = group.edges.rbegin(); edge != group.edges.rend(); ++edge) {
        const RunOrderEdge& candidate = edges_[static_cast<std::size_t>(*edge)];
        offered.push_back({candidate.source, candidate.destination});
    }
    const std::vector<bool> closes = loops_.Find(offered);
    std::vector<int32_t> kept;
    kept.reserve(group.edges.size());
    for (std::size_t i = 0; i < closes.size(); ++i) {
        const int32_t edge = group.edges[group.edges.size() - 1 - i];
        const RunOrderEdge& candidate = edges_[static_cast<std::size_t>(edge)];
        if (!closes[i]) {
            kept.push_back(edge);
            continue;
        }
        edgeGroup_[static_cast<std::size_t>(edge)] = -1;
        if (candidate.sourceKind == fbdformat::FbdFunctionKind &&
            candidate.destinationKind == fbdformat::FbdFunctionKind)
            candidate.connection->SetClosesLoop(true);
    }
    std::reverse(kept.begin(), kept.end());
    group.edges = std::move(kept);
}

// Ends when every node left waits for another: a line from another container may hold a node back for good,
// and such nodes keep the numbers they had.
void CFBDRunOrderGraph::DrainGroup(const RunOrderGroup& group) {
    Drain drain{group.id, {}};
    for (const int32_t node : group.nodes) {
        state_[static_cast<std::size_t>(node)].drain = group.id;
        if (state_[static_cast<std::size_t>(node)].inDegree == 0)
            drain.ready.push(node);
    }
    while (!drain.ready.empty()) {
        const int32_t next = drain.ready.top();
        drain.ready.pop();
        if (state_[static_cast<std::size_t>(next)].drain == group.id)
            NumberNode(next, drain);
    }
}

// Depth first without recursion over the lines, whose chains can be as long as the scheme: each frame is a
// numbered node with the nodes it alone held back, which lie in one array, each frame's after its parent's.
void CFBDRunOrderGraph::NumberNode(int32_t node, Drain& drain) {
    struct Frame {
        std::size_t begin;
        std::size_t end;
        bool specialOnly;
    };
    std::vector<int32_t> becameReady;
    if (!Number(node, drain, becameReady))
        return;
    std::vector<Frame> stack{{0, becameReady.size(), true}};
    while (!stack.empty()) {
        Frame& top = stack.back();
        const auto candidates = std::span<const int32_t>(becameReady).subspan(top.begin, top.end - top.begin);
        int32_t next = NextReady(candidates, drain, top.specialOnly);
        if (next < 0 && top.specialOnly) {
            top.specialOnly = false;
            next = NextReady(candidates, drain, false);
        }
        if (next < 0) {
            becameReady.resize(top.begin);
            stack.pop_back();
            continue;
        }
        const std::size_t begin = becameReady.size();
        if (Number(next, drain, becameReady))
            stack.push_back({begin, becameReady.size(), true});
    }
}

bool CFBDRunOrderGraph::Number(int32_t node, Drain& drain, std::vector<int32_t>& becameReady) {
    const auto index = static_cast<std::size_t>(node);
    state_[index].drain = 0;
    if (state_[index].order >= 0)
        return false;
    state_[index].order = counter_++;
    const RunOrderNode& numbered = nodes_[index];
    for (const int32_t section : {0, 1}) {
        const auto contents = unplacedNodes_.find({numbered.kind, numbered.id, section});
        if (contents == unplacedNodes_.end())
            continue;
        const std::vector<int32_t> list = std::move(contents->second);
        unplacedNodes_.erase(contents);
        OrderNodes(list);
    }
    const auto leaving = leaving_.Of(node);
    for (auto end = leaving.rbegin(); end != leaving.rend(); ++end) {
        const auto edgeIndex = static_cast<std::size_t>(end->edge);
        if (edgeGroup_[edgeIndex] != drain.group)
            continue;
        edgeGroup_[edgeIndex] = -1;
        const int32_t destination = end->node;
        if (--state_[static_cast<std::size_t>(destination)].inDegree != 0)
            continue;
        becameReady.push_back(destination);
        if (state_[static_cast<std::size_t>(destination)].drain == drain.group)
            drain.ready.push(destination);
    }
    return true;
}

int32_t CFBDRunOrderGraph::NextReady(std::span<const int32_t> candidates, const Drain& drain, bool specialOnly) const {
    int32_t next = -1;
    for (const int32_t node : candidates) {
        const auto index = static_cast<std::size_t>(node);
        if (state_[index].drain != drain.group || (specialOnly && !state_[index].special))
            continue;
        if (next < 0 || node < next)
            next = node;
    }
    return next;
}

} // namespace studio
