/*
 * Turns a plotter or pen record into the strings of one list row. The initializer order is the
 * column order, so a field moved here lands under another caption, and the flags compare with
 * zero, so any nonzero value counts as set.
 */
#include "curvesheet/RowTexts.h"

#include "curvesheet/CodeTables.h"
#include "curvesheet/FieldRules.h"

namespace curvesheet {

std::array<std::string, PlotterColumnCount> PlotterRowTexts(const PlotterParams& p) {
    return {std::to_string(p.id.value),
            std::to_string(p.timeUnit.value),
            p.externalFill.value != 0 ? DriverSource : RuntimeSource,
            std::to_string(p.resolution.value),
            std::to_string(p.operativeDepth.value),
            std::to_string(p.maxOperativePoints.value),
            std::to_string(p.archiveDepth.value),
            std::to_string(p.maxArchivePoints.value),
            std::to_string(p.savePeriod.value),
            p.compressedArchive.value != 0 ? CompressionOn : CompressionOff,
            std::to_string(p.atFilesNumber.value)};
}

// With driverPlotter false the last text is empty even when the pen holds a type.
std::array<std::string, PenColumnCount> PenRowTexts(const PenParams& pen, bool driverPlotter) {
    return {std::to_string(pen.id.value), KindName(pen.type.value), std::to_string(pen.number.value),
            FixedText(pen.aperture.value), driverPlotter ? ValueTypeName(pen.externalType.value) : std::string()};
}

} // namespace curvesheet
