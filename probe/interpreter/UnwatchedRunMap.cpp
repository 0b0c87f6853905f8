#include "probe/interpreter/UnwatchedRunMap.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

namespace interpreter {

namespace {

// The file where ways that named different files meet: known again at the next change of file.
const std::string unsureFile;

bool SameFile(const std::string* a, const std::string* b) {
    return a == b || (a != nullptr && b != nullptr && a != &unsureFile && b != &unsureFile && *a == *b);
}

// A leave pops the stack's top; in a function's frame, one with nothing of the frame's own would pop the caller's.
template <class Item> bool Leave(std::vector<Item>& stack, bool ownFrame) {
    if (stack.empty()) {
        return !ownFrame;
    }
    stack.pop_back();
    return true;
}

} // namespace

UnwatchedRunMap::UnwatchedRunMap(const std::vector<CodeFlow>& flows, const std::vector<const DebugPoint*>& points,
                                 const std::vector<std::uint32_t>& pointUpTo, const DebugInfo& debugInfo)
    : flows_(flows), points_(points), debugInfo_(&debugInfo), pointUpTo_(pointUpTo) {
    const std::size_t nodes = flows_.size() + 1, codeSize = points_.size() - 1;
    if (flows_.empty() || points_.empty() || pointUpTo_.size() != points_.size()) {
        return;
    }
    nodeOf_.assign(codeSize + 1, NoFrame);
    for (std::size_t node = 0; node < flows_.size(); ++node) {
        nodeOf_[flows_[node].word] = static_cast<std::int32_t>(node);
    }
    nodeOf_[codeSize] = static_cast<std::int32_t>(flows_.size());
    frameOf_.assign(nodes, NoFrame);
    in_.assign(nodes, NoFrame);
    inPoint_.assign(nodes, Unset);
    out_.assign(nodes, NoFrame);
    if (!FindFrames()) {
        return;
    }
    for (std::size_t frame = 0; frame < frames_.size(); ++frame) {
        if (frames_[frame].followed == Frame::New && !Follow(frame)) {
            return;
        }
    }
    if (!FindScopesLeft()) {
        scopesKept_.clear();
        return;
    }
    leaveAt_.assign(codeSize + 1, 0);
    if (!CheckStops()) {
        return;
    }
    CountPointless();
    usable_ = true;
}

// The frames' code: each node belongs to one frame, which reaches it from its entry.
bool UnwatchedRunMap::FindFrames() {
    std::map<std::size_t, std::size_t> frameAt{{0, 0}};
    frames_.push_back(Frame{0, CodeFlow::NoCell, false, {}, Unset, {}});
    std::set<std::size_t> cells;
    for (const CodeFlow& flow : flows_) {
        if (flow.kind == CodeFlow::Kind::Jump || flow.kind == CodeFlow::Kind::Branch ||
            flow.kind == CodeFlow::Kind::Call) {
            if (flow.target >= nodeOf_.size() || nodeOf_[flow.target] == NoFrame) {
                return false;
            }
        }
        if (flow.kind != CodeFlow::Kind::Call) {
            continue;
        }
        const auto entry = static_cast<std::size_t>(nodeOf_[flow.target]);
        const auto [found, added] = frameAt.try_emplace(entry, frames_.size());
        if (added) {
            if (flow.cell == CodeFlow::NoCell || !cells.insert(flow.cell).second) {
                return false;
            }
            frames_.push_back(Frame{entry, flow.cell, false, {}, Unset, {}});
        } else if (found->second == 0 || frames_[found->second].cell != flow.cell) {
            return false;
        }
    }
    returnsTo_.resize(frames_.size());
    for (std::size_t node = 0; node < flows_.size(); ++node) {
        if (flows_[node].kind == CodeFlow::Kind::Call) {
            returnsTo_[frameAt.at(static_cast<std::size_t>(nodeOf_[flows_[node].target]))].push_back(node + 1);
        }
    }
    const std::size_t end = flows_.size();
    for (std::size_t frame = 0; frame < frames_.size(); ++frame) {
        std::vector<std::size_t> ahead{frames_[frame].entry};
        frameOf_[frames_[frame].entry] = static_cast<std::int32_t>(frame);
        const auto reach = [&](std::size_t node) {
            if (frameOf_[node] == NoFrame) {
                frameOf_[node] = static_cast<std::int32_t>(frame);
                ahead.push_back(node);
            }
            return frameOf_[node] == static_cast<std::int32_t>(frame);
        };
        while (!ahead.empty()) {
            const std::size_t node = ahead.back();
            ahead.pop_back();
            if (node == end) {
                continue;
            }
            const CodeFlow& flow = flows_[node];
            const std::size_t target = Target(node);
            bool reached = true;
            switch (flow.kind) {
            case CodeFlow::Kind::Straight:
                reached = reach(node + 1);
                break;
            case CodeFlow::Kind::Call:
                reached = reach(node + 1);
                break;
            case CodeFlow::Kind::Jump:
                reached = reach(target);
                break;
            case CodeFlow::Kind::Branch:
                reached = reach(node + 1) && reach(target);
                break;
            case CodeFlow::Kind::Return:
                reached = frame != 0 && flow.cell == frames_[frame].cell;
                break;
            case CodeFlow::Kind::End:
                break;
            }
            if (!reached) {
                return false;
            }
        }
    }
    return true;
}

bool UnwatchedRunMap::Apply(const DebugPoint& point, bool ownFrame, Passed& passed) const {
    for (const DebugTag& tag : point.tags) {
        switch (static_cast<DebugTagKind>(tag.kind)) {
        case DebugTagKind::SourceFile:
            passed.file = &tag.text;
            break;
        case DebugTagKind::EnterUnit:
            if (const DebugUnit* unit = debugInfo_->FindUnit(tag.value)) {
                passed.units.push_back(unit);
            }
            break;
        case DebugTagKind::EnterScope:
            // In a function's frame, a scope entered before its unit is looked up in the caller's.
            if (passed.units.empty()) {
                if (ownFrame) {
                    return false;
                }
            } else if (const auto found = passed.units.back()->scopes.find(tag.value);
                       found != passed.units.back()->scopes.end()) {
                passed.scopes.push_back(&found->second);
            }
            break;
        case DebugTagKind::LeaveUnit:
            // The unit's scopes are left with it; in a frame of one unit, they are all the frame entered.
            if ((passed.units.size() > 1 && !passed.scopes.empty()) || !Leave(passed.units, ownFrame)) {
                return false;
            }
            if (passed.units.empty()) {
                passed.scopes.clear();
            }
            break;
        case DebugTagKind::LeaveScope:
            if (!Leave(passed.scopes, ownFrame)) {
                return false;
            }
            break;
        default:
            break;
        }
    }
    return true;
}

bool UnwatchedRunMap::Reach(std::size_t to, const Passed& passed, std::size_t point, std::vector<std::size_t>& ahead) {
    if (in_[to] == NoFrame) {
        in_[to] = static_cast<std::int32_t>(passed_.size());
        passed_.push_back(passed);
        inPoint_[to] = point;
        ahead.push_back(to);
        return true;
    }
    Passed& reached = passed_[static_cast<std::size_t>(in_[to])];
    const std::size_t common = std::min(reached.scopes.size(), passed.scopes.size());
    if (reached.units != passed.units ||
        !std::equal(passed.scopes.begin(), passed.scopes.begin() + static_cast<std::ptrdiff_t>(common),
                    reached.scopes.begin())) {
        return false;
    }
    // A jump out of loops brings their scopes on top of what the other ways bring: the node keeps the fewer.
    if (passed.scopes.size() < reached.scopes.size()) {
        reached.scopes = passed.scopes;
        out_[to] = NoFrame;
        ahead.push_back(to);
    }
    if (!SameFile(reached.file, passed.file) && reached.file != &unsureFile) {
        reached.file = &unsureFile;
        out_[to] = NoFrame;
        ahead.push_back(to);
    }
    if (inPoint_[to] != point && inPoint_[to] != Unsure) {
        inPoint_[to] = Unsure;
        ahead.push_back(to);
    }
    return true;
}

std::size_t UnwatchedRunMap::WordOf(std::size_t node) const {
    return node < flows_.size() ? flows_[node].word : points_.size() - 1;
}

std::size_t UnwatchedRunMap::Target(std::size_t node) const {
    const CodeFlow& flow = flows_[node];
    const bool jumps =
        flow.kind == CodeFlow::Kind::Jump || flow.kind == CodeFlow::Kind::Branch || flow.kind == CodeFlow::Kind::Call;
    return jumps ? static_cast<std::size_t>(nodeOf_[flow.target]) : 0;
}

// A node no way reaches (a return's cell that a program overwrote may lead there) tells nothing.
const UnwatchedRunMap::Passed& UnwatchedRunMap::Out(std::size_t node, std::size_t& point) const {
    static const Passed unknown{{}, {}, &unsureFile};
    if (out_[node] == NoFrame) {
        point = Unsure;
        return unknown;
    }
    point = points_[WordOf(node)] != nullptr ? WordOf(node) : inPoint_[node];
    return passed_[static_cast<std::size_t>(out_[node])];
}

// What each node of the frame is reached with, from its entry; a function's frame starts with nothing of its own, the
// program's with its unit entered. The functions it calls are followed first; false when one calls itself, directly or
// not.
bool UnwatchedRunMap::Follow(std::size_t frameIndex) {
    Frame& frame = frames_[frameIndex];
    frame.followed = Frame::Open;
    const bool ownFrame = frameIndex != 0;
    Passed start;
    if (const DebugUnit* main = debugInfo_->FindUnit(0); main != nullptr && !ownFrame) {
        start.units.push_back(main);
    }
    std::vector<std::size_t> ahead;
    Reach(frame.entry, start, Unset, ahead);
    while (!ahead.empty()) {
        const std::size_t node = ahead.back();
        ahead.pop_back();
        if (out_[node] == NoFrame) {
            Passed out = passed_[static_cast<std::size_t>(in_[node])];
            if (const DebugPoint* point = points_[WordOf(node)]; point != nullptr && !Apply(*point, ownFrame, out)) {
                return false;
            }
            out_[node] = static_cast<std::int32_t>(passed_.size());
            passed_.push_back(std::move(out));
        }
        std::size_t point = Unset;
        const Passed out = Out(node, point);
        if (node == flows_.size()) {
            continue;
        }
        const CodeFlow& flow = flows_[node];
        const std::size_t target = Target(node);
        bool same = true;
        switch (flow.kind) {
        case CodeFlow::Kind::Straight:
            same = Reach(node + 1, out, point, ahead);
            break;
        case CodeFlow::Kind::Jump:
            same = Reach(target, out, point, ahead);
            break;
        case CodeFlow::Kind::Branch:
            same = Reach(node + 1, out, point, ahead) && Reach(target, out, point, ahead);
            break;
        case CodeFlow::Kind::Call: {
            const auto calleeIndex = static_cast<std::size_t>(frameOf_[target]);
            const Frame& callee = frames_[calleeIndex];
            if (callee.followed == Frame::Open || (callee.followed == Frame::New && !Follow(calleeIndex))) {
                return false;
            }
            if (callee.returns) {
                Passed back = out;
                back.file = callee.exit.file != nullptr ? callee.exit.file : out.file;
                same = Reach(node + 1, back, callee.exitPoint == Unset ? point : callee.exitPoint, ahead);
            }
            break;
        }
        case CodeFlow::Kind::Return:
            // A function returns with what it entered left.
            if (!out.units.empty() || !out.scopes.empty()) {
                return false;
            }
            if (!frame.returns) {
                frame.returns = true;
                frame.exit = out;
                frame.exitPoint = point;
            } else {
                frame.exit.file = SameFile(frame.exit.file, out.file) ? frame.exit.file : &unsureFile;
                frame.exitPoint = frame.exitPoint == point ? point : Unsure;
            }
            break;
        case CodeFlow::Kind::End:
            break;
        }
        if (!same) {
            return false;
        }
    }
    frame.followed = Frame::Done;
    return true;
}

std::size_t UnwatchedRunMap::LandingPoint(std::size_t from, std::size_t to) const {
    std::size_t point = Unset;
    Out(from, point);
    switch (flows_[from].kind) {
    case CodeFlow::Kind::Call:
        return Unset;
    case CodeFlow::Kind::Return:
        if (point == Unset && to > 0) {
            Out(to - 1, point);
        }
        return point;
    default:
        return point;
    }
}

const std::string* UnwatchedRunMap::LandingFile(std::size_t from, std::size_t to) const {
    std::size_t point = Unset;
    const std::string* file = Out(from, point).file;
    switch (flows_[from].kind) {
    case CodeFlow::Kind::Call:
        return nullptr;
    case CodeFlow::Kind::Return:
        return file == nullptr && to > 0 ? Out(to - 1, point).file : file;
    default:
        return file;
    }
}

// A way that brings more scopes than a node keeps carries them on through the nodes without a point, to the points
// where it goes on: each of those leaves them. Nothing but a point shows the scopes, so where they are left between
// does not matter, but for a call, whose function's points would show them too.
bool UnwatchedRunMap::FindScopesLeft() {
    scopesKept_.assign(points_.size(), AllScopesKept);
    const std::size_t end = flows_.size();
    std::vector<bool> carries(end + 1);
    std::vector<std::size_t> ahead;
    const auto reach = [&](std::size_t to, bool deeper) {
        if (!deeper) {
            return true;
        }
        const Passed& into = passed_[static_cast<std::size_t>(in_[to])];
        if (points_[WordOf(to)] != nullptr) {
            // The debugger counts the scopes kept from those entered before the unit on top.
            scopesKept_[WordOf(to)] = static_cast<std::uint32_t>(into.scopes.size());
            return into.units.size() == 1;
        }
        if (to == end || flows_[to].kind == CodeFlow::Kind::Call || flows_[to].kind == CodeFlow::Kind::Return) {
            return false;
        }
        if (!carries[to]) {
            carries[to] = true;
            ahead.push_back(to);
        }
        return true;
    };
    // Where a node goes on, and whether the way brings more scopes than the node there keeps.
    const auto goOn = [&](std::size_t node, bool carried) {
        std::size_t point = Unset;
        const std::size_t depth = Out(node, point).scopes.size();
        const auto deeper = [&](std::size_t to) {
            return carried || depth > passed_[static_cast<std::size_t>(in_[to])].scopes.size();
        };
        const CodeFlow::Kind kind = flows_[node].kind;
        const bool straight =
            kind == CodeFlow::Kind::Straight || kind == CodeFlow::Kind::Branch ||
            (kind == CodeFlow::Kind::Call && frames_[static_cast<std::size_t>(frameOf_[Target(node)])].returns);
        const bool jumps = kind == CodeFlow::Kind::Jump || kind == CodeFlow::Kind::Branch;
        return (!straight || reach(node + 1, deeper(node + 1))) &&
               (!jumps || reach(Target(node), deeper(Target(node))));
    };
    for (std::size_t node = 0; node < end; ++node) {
        if (in_[node] != NoFrame && !goOn(node, false)) {
            return false;
        }
    }
    while (!ahead.empty()) {
        const std::size_t node = ahead.back();
        ahead.pop_back();
        if (!goOn(node, true)) {
            return false;
        }
    }
    return true;
}

// A run stops where it meets a fault, a requested stop or the end: wherever it may, the state must follow from where
// it is and its last jump. A jump where its jumps run low may hand over when the state is known where it lands.
bool UnwatchedRunMap::CheckStops() {
    const std::size_t end = flows_.size();
    const auto mayStop = [&](std::size_t node) { return node == end || flows_[node].mayStop; };
    // Per node, whether a run going straight on from it may stop before it passes a point.
    std::vector<bool> stopsAhead(end + 1);
    for (std::size_t node = end + 1; node-- > 0;) {
        const bool goesOn = node < end && (flows_[node].kind == CodeFlow::Kind::Straight ||
                                           flows_[node].kind == CodeFlow::Kind::Branch);
        stopsAhead[node] = points_[WordOf(node)] == nullptr && (mayStop(node) || (goesOn && stopsAhead[node + 1]));
    }
    for (std::size_t node = 0; node <= end; ++node) {
        if (in_[node] == NoFrame) {
            continue;
        }
        std::size_t point = Unset;
        // The file where the run may stop, and at a call for the frames it calls.
        if (Out(node, point).file == &unsureFile && (mayStop(node) || flows_[node].kind == CodeFlow::Kind::Call)) {
            return false;
        }
        if (node == end || flows_[node].kind == CodeFlow::Kind::Straight || flows_[node].kind == CodeFlow::Kind::End) {
            continue;
        }
        const CodeFlow& flow = flows_[node];
        // Past a call, or where a jump that may stop stops, nothing tells the last point but the node.
        if (point == Unsure && (flow.kind == CodeFlow::Kind::Call || flow.mayStop)) {
            return false;
        }
        std::vector<std::size_t> targets;
        if (flow.kind == CodeFlow::Kind::Return) {
            targets = returnsTo_[static_cast<std::size_t>(frameOf_[node])];
        } else {
            targets.push_back(static_cast<std::size_t>(nodeOf_[flow.target]));
        }
        bool leave = !targets.empty();
        for (const std::size_t target : targets) {
            const bool known = LandingPoint(node, target) != Unsure;
            leave = leave && known && LandingFile(node, target) != &unsureFile && points_[WordOf(target)] == nullptr &&
                    in_[target] != NoFrame;
            if (!known && stopsAhead[target]) {
                return false;
            }
        }
        leaveAt_[flow.word] = leave ? 1 : 0;
    }
    return true;
}

// The most instructions a run goes without a point: at most those without one, when no loop goes without one.
void UnwatchedRunMap::CountPointless() {
    const std::size_t end = flows_.size();
    const auto pointed = [&](std::size_t node) { return points_[WordOf(node)] != nullptr; };
    const auto next = [&](std::size_t node) {
        std::vector<std::size_t> nodes;
        const CodeFlow::Kind kind = node < end ? flows_[node].kind : CodeFlow::Kind::End;
        if (kind == CodeFlow::Kind::Straight || kind == CodeFlow::Kind::Branch) {
            nodes.push_back(node + 1);
        }
        if (kind == CodeFlow::Kind::Jump || kind == CodeFlow::Kind::Branch || kind == CodeFlow::Kind::Call) {
            nodes.push_back(Target(node));
        }
        if (kind == CodeFlow::Kind::Return && frameOf_[node] != NoFrame) {
            nodes = returnsTo_[static_cast<std::size_t>(frameOf_[node])];
        }
        std::erase_if(nodes, pointed);
        return nodes;
    };
    enum : std::uint8_t { New, Open, Done };
    std::vector<std::uint8_t> state(end + 1, New);
    std::uint64_t pointless = 0;
    for (std::size_t root = 0; root <= end; ++root) {
        if (pointed(root) || state[root] != New) {
            continue;
        }
        std::vector<std::pair<std::size_t, std::vector<std::size_t>>> stack{{root, next(root)}};
        state[root] = Open;
        while (!stack.empty()) {
            auto& [node, ahead] = stack.back();
            if (ahead.empty()) {
                state[node] = Done;
                ++pointless;
                stack.pop_back();
                continue;
            }
            const std::size_t after = ahead.back();
            ahead.pop_back();
            if (state[after] == Open) {
                return;
            }
            if (state[after] == New) {
                state[after] = Open;
                stack.emplace_back(after, next(after));
            }
        }
    }
    pointless_ = pointless;
}

bool UnwatchedRunMap::Take(const End& end, const std::uint8_t* data, std::size_t dataBytes, State& state) {
    if (!usable_) {
        return false;
    }
    const std::size_t codeSize = nodeOf_.size() - 1, last = flows_.size();
    const auto nodeAt = [&](std::size_t word) { return word <= codeSize ? nodeOf_[word] : NoFrame; };
    std::size_t point = Unset;
    bool passedNone = false;
    chain_.clear();
    std::int32_t node = NoFrame;
    if (end.jumper != NoWord && end.landing == end.pc && !(end.ended && end.pc == codeSize)) {
        // Where its last jump went, before the point there.
        node = nodeAt(end.pc);
        const std::int32_t from = nodeAt(end.jumper);
        if (node == NoFrame || from == NoFrame || in_[static_cast<std::size_t>(node)] == NoFrame) {
            return false;
        }
        landed_ = passed_[static_cast<std::size_t>(in_[static_cast<std::size_t>(node)])];
        landed_.file = LandingFile(static_cast<std::size_t>(from), static_cast<std::size_t>(node));
        chain_.push_back(&landed_);
        point = LandingPoint(static_cast<std::size_t>(from), static_cast<std::size_t>(node));
    } else {
        // After the last instruction it ran (at the end of the code when it ran past it).
        const bool overran =
            end.ended && end.pc == codeSize && (end.landing == end.pc || flows_.back().kind != CodeFlow::Kind::End);
        node = overran ? static_cast<std::int32_t>(last) : nodeAt(end.pc) - 1;
        if (node < 0 || in_[static_cast<std::size_t>(node)] == NoFrame) {
            return false;
        }
        chain_.push_back(&Out(static_cast<std::size_t>(node), point));
        if (point == Unsure) {
            const std::size_t word = WordOf(static_cast<std::size_t>(node));
            const std::int32_t landing = nodeAt(end.landing), from = nodeAt(end.jumper);
            // The last point of the stretch from where its last jump went, else the last point there.
            if (pointUpTo_[word] > end.landing) {
                point = pointUpTo_[word] - 1;
            } else if (end.jumper == NoWord) {
                passedNone = true;
            } else if (landing != NoFrame && from != NoFrame) {
                point = LandingPoint(static_cast<std::size_t>(from), static_cast<std::size_t>(landing));
            }
        }
    }
    lastPoints_.assign(1, point);
    // Out through the return cells to the program's frame.
    for (std::int32_t frame = frameOf_[static_cast<std::size_t>(node)]; frame != 0;) {
        if (frame == NoFrame || chain_.size() > frames_.size()) {
            return false;
        }
        const Frame& f = frames_[static_cast<std::size_t>(frame)];
        std::uint32_t ordinal = 0;
        if (f.cell + sizeof ordinal > dataBytes) {
            return false;
        }
        std::memcpy(&ordinal, data + f.cell, sizeof ordinal);
        const std::size_t call = ordinal - std::size_t{1};
        if (ordinal == 0 || call >= last || flows_[call].kind != CodeFlow::Kind::Call ||
            static_cast<std::size_t>(nodeOf_[flows_[call].target]) != f.entry || in_[call] == NoFrame) {
            return false;
        }
        std::size_t callPoint = Unset;
        chain_.push_back(&Out(call, callPoint));
        lastPoints_.push_back(callPoint);
        frame = frameOf_[call];
    }
    state.units.clear();
    state.unitScopes.clear();
    state.scopes.clear();
    state.file = nullptr;
    state.lastPoint = NoWord;
    for (auto passed = chain_.rbegin(); passed != chain_.rend(); ++passed) {
        state.units.insert(state.units.end(), (*passed)->units.begin(), (*passed)->units.end());
        state.unitScopes.resize(state.units.size(), state.scopes.size());
        state.scopes.insert(state.scopes.end(), (*passed)->scopes.begin(), (*passed)->scopes.end());
        state.file = (*passed)->file != nullptr ? (*passed)->file : state.file;
    }
    if (state.file == &unsureFile) {
        return false;
    }
    for (const std::size_t passed : lastPoints_) {
        if (passed == Unsure) {
            return false;
        }
        if (passed != Unset && !passedNone) {
            state.lastPoint = passed;
            break;
        }
    }
    return true;
}

} // namespace interpreter
