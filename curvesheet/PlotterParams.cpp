/*
 * Sets a new plotter's defaults and merges an update record into an existing one. Ordinary fields
 * go through ParamValue::Take, while the archive ID is decided by its value, whatever the mark or
 * `allFields` says.
 */
#include "curvesheet/PlotterParams.h"

namespace curvesheet {

PlotterParams::PlotterParams() {
    timeUnit.value = 1000;
    resolution.value = 1;
    operativeDepth.value = 3600;
    archiveDepth.value = 10800;
    savePeriod.value = 300;
    atFilesNumber.value = 5;
    // What applying the reset value leaves: a fresh plotter starts from archive ID 0, marked set.
    archiveId.isSet = 1;
}

void PlotterParams::Apply(const PlotterParams& other, bool allFields) {
    id.Take(other.id, allFields);
    timeUnit.Take(other.timeUnit, allFields);
    externalFill.Take(other.externalFill, allFields);
    resolution.Take(other.resolution, allFields);
    operativeDepth.Take(other.operativeDepth, allFields);
    maxOperativePoints.Take(other.maxOperativePoints, allFields);
    archiveDepth.Take(other.archiveDepth, allFields);
    maxArchivePoints.Take(other.maxArchivePoints, allFields);
    savePeriod.Take(other.savePeriod, allFields);
    compressedArchive.Take(other.compressedArchive, allFields);
    atFilesNumber.Take(other.atFilesNumber, allFields);
    // Tested before the non-zero case, which would otherwise copy the reset value as an ordinary
    // ID.
    if (other.archiveId.value == ResetArchiveId) {
        archiveId.value = 0;
        archiveId.isSet = 1;
    } else if (other.archiveId.value != 0) {
        archiveId.value = other.archiveId.value;
        // An unmarked update still changes the value but leaves the existing mark alone.
        if (other.archiveId.isSet != 0) {
            archiveId.isSet = other.archiveId.isSet;
        }
    } else {
        // An archive ID of 4 becomes 5 with its mark unchanged; repeating the same update counts
        // again.
        ++archiveId.value;
    }
}

} // namespace curvesheet
