/*
 * Keeps plotters and their pens in lists and finds, numbers, appends and removes them by ID. An ID
 * of 0 means "not yet assigned": both add methods replace it with the next free one, worked out
 * from the IDs in the same list. Lookups scan in list order and act on the first match.
 */
#include "curvesheet/TrendConfig.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace curvesheet {
namespace {

using Id = std::uint16_t;
constexpr Id LargestId = std::numeric_limits<Id>::max();

// One above the largest ID in use. Past the largest possible ID, wrapping to 0 would hand out an ID that rows
// and lookups cannot tell from others, so the lowest ID nobody holds is taken instead.
Id NextFreeId(std::vector<Id> used) {
    const Id largest = used.empty() ? 0 : *std::max_element(used.begin(), used.end());
    if (largest < LargestId) {
        return static_cast<Id>(largest + 1);
    }
    std::sort(used.begin(), used.end());
    // In sorted order the candidate moves up past each ID equal to it, and a larger ID reveals a
    // gap: 1, 2, 65535 gives 3. Zeros and repeats lie below the candidate and are passed over.
    Id candidate = 1;
    for (const Id id : used) {
        if (id > candidate) {
            return candidate;
        }
        if (id == candidate) {
            // The candidate stops here because one more step would wrap it to 0.
            if (candidate == LargestId) {
                break;
            }
            ++candidate;
        }
    }
    throw NoFreeIdError();
}

template <typename Items, typename IdOf> auto FindById(Items& items, Id id, IdOf idOf) {
    return std::find_if(items.begin(), items.end(), [&](const auto& item) { return idOf(item) == id; });
}

} // namespace

PenParams* Plotter::FindPen(std::uint16_t id) {
    const auto found = FindById(pens, id, [](const PenParams& pen) { return pen.id.value; });
    return found == pens.end() ? nullptr : &*found;
}

std::uint16_t Plotter::NextPenId() const {
    std::vector<Id> used;
    for (const PenParams& pen : pens) {
        used.push_back(pen.id.value);
    }
    return NextFreeId(std::move(used));
}

PenParams& Plotter::AddPen(PenParams& given) {
    // The ID is completed before anything is appended, so a NoFreeIdError leaves the list as it
    // was.
    if (given.id.value == 0) {
        given.id.Set(NextPenId());
    }
    // A std::list keeps its elements in place, so the returned reference outlives later additions
    // and the removal of other pens.
    PenParams& pen = pens.emplace_back();
    pen.Apply(given, true);
    return pen;
}

bool Plotter::RemovePen(std::uint16_t id) {
    const auto found = FindById(pens, id, [](const PenParams& pen) { return pen.id.value; });
    if (found == pens.end()) {
        return false;
    }
    pens.erase(found);
    return true;
}

Plotter* TrendConfig::FindPlotter(std::uint16_t id) {
    const auto found = FindById(plotters, id, [](const Plotter& plotter) { return plotter.params.id.value; });
    return found == plotters.end() ? nullptr : &*found;
}

std::uint16_t TrendConfig::NextPlotterId() const {
    std::vector<Id> used;
    for (const Plotter& plotter : plotters) {
        used.push_back(plotter.params.id.value);
    }
    return NextFreeId(std::move(used));
}

Plotter& TrendConfig::AddPlotter(PlotterParams& given) {
    if (given.id.value == 0) {
        given.id.Set(NextPlotterId());
    }
    Plotter& plotter = plotters.emplace_back();
    plotter.params.Apply(given, false);
    given = plotter.params;
    return plotter;
}

bool TrendConfig::RemovePlotter(std::uint16_t id) {
    const auto found = FindById(plotters, id, [](const Plotter& plotter) { return plotter.params.id.value; });
    if (found == plotters.end()) {
        return false;
    }
    plotters.erase(found);
    return true;
}

} // namespace curvesheet
