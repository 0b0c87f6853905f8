#pragma once
// The trend configuration of one controller: the archive folder and the plotters, each with its pens, in the
// order of the file and of the lists.

#include "curvesheet/PenParams.h"
#include "curvesheet/PlotterParams.h"

#include <list>
#include <stdexcept>
#include <string>

namespace curvesheet {

// Every identifier from 1 to 65535 is taken, so nothing more can be added.
class NoFreeIdError : public std::runtime_error {
public:
    NoFreeIdError() : std::runtime_error("no free identifier") {}
};

class Plotter {
public:
    PenParams* FindPen(std::uint16_t id);
    // The ID a new pen gets: one above the largest, or the lowest free one once the largest is 65535.
    std::uint16_t NextPenId() const;
    // Completes a zero ID, applies the record to a default pen and appends it; returns the stored pen.
    // Throws NoFreeIdError when a zero ID cannot be completed.
    PenParams& AddPen(PenParams& given);
    bool RemovePen(std::uint16_t id);

    PlotterParams params;
    std::list<PenParams> pens;
};

class TrendConfig {
public:
    static constexpr const char* DefaultArchivePath = "/gsw/atrends";

    Plotter* FindPlotter(std::uint16_t id);
    std::uint16_t NextPlotterId() const;
    // Completes a zero ID and appends a default plotter with the record's set fields applied; the record comes
    // back completed. Throws NoFreeIdError when a zero ID cannot be completed.
    Plotter& AddPlotter(PlotterParams& given);
    bool RemovePlotter(std::uint16_t id);

    std::string archivePath = DefaultArchivePath;
    std::list<Plotter> plotters;
    std::string xmlPath;
};

} // namespace curvesheet
