#include "studio/fbd_editor/FbdBranchPoints.h"

#include "studio/fbd_model/CFBDConnection.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

namespace studio {

namespace {

bool StrictlyBetween(int32_t value, int32_t end1, int32_t end2) {
    return std::min(end1, end2) < value && value < std::max(end1, end2);
}

FbdPoint At(const CFBDConnection::RoutePoint& point) {
    return {point.x, point.y};
}

// Where the route of b leaves that of a, given the first point i at which they differ: b's corner when it lies
// on a's segment, else a's corner that lies on b's segment, else where a's segment began.
FbdPoint PartingPoint(const std::vector<CFBDConnection::RoutePoint>& a,
                      const std::vector<CFBDConnection::RoutePoint>& b, std::size_t i) {
    const auto& a0 = a[i - 1];
    const auto& a1 = a[i];
    const auto& b0 = b[i - 1];
    const auto& b1 = b[i];
    if (b1.y != a1.y) {
        if (StrictlyBetween(b1.y, a0.y, a1.y))
            return At(b1);
        return StrictlyBetween(a1.y, b0.y, b1.y) ? At(a1) : At(a0);
    }
    if (StrictlyBetween(b1.x, a0.x, a1.x))
        return At(b1);
    return StrictlyBetween(a1.x, b0.x, b1.x) ? At(a1) : At(a0);
}

} // namespace

void UpdateBranchPoints(const FbdConnectionMap& lines) {
    // Only lines from the same output part, so they are taken output by output, each group in the order of ids.
    std::map<std::tuple<int32_t, int32_t, int32_t>, std::vector<CFBDConnection*>> byOutput;
    for (const auto& [id, line] : lines) {
        line->ClearBranchPoints();
        byOutput[{line->GetSourceKind(), line->GetSourceId(), line->GetOutputNumber()}].push_back(line.get());
    }
    for (const auto& [output, group] : byOutput) {
        for (const CFBDConnection* a : group) {
            for (CFBDConnection* b : group) {
                if (a == b)
                    continue;
                const auto& aPoints = a->GetPoints();
                const auto& bPoints = b->GetPoints();
                const std::size_t count = std::min(aPoints.size(), bPoints.size());
                for (std::size_t i = 1; i < count; ++i) {
                    if (aPoints[i].x != bPoints[i].x || aPoints[i].y != bPoints[i].y) {
                        b->AddBranchPoint(PartingPoint(aPoints, bPoints, i));
                        break;
                    }
                }
            }
        }
    }
}

} // namespace studio
