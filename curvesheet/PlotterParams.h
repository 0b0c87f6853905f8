#pragma once
// The parameters of one trend recorder ("plotter"), with the defaults a new one gets.

#include "curvesheet/ParamValue.h"

#include <cstdint>

namespace curvesheet {

struct PlotterParams {
    // An archive ID of this value in an update resets the plotter's archive ID to 0.
    static constexpr std::uint32_t ResetArchiveId = 0xFFFFFFFFu;

    PlotterParams();

    // Applies the other record: every field with `allFields`, else only its set fields. The archive ID follows
    // its own rule: a reset value resets, any other non-zero value is copied, and 0 counts one more edit.
    void Apply(const PlotterParams& other, bool allFields);

    ParamValue<std::uint16_t> id;
    ParamValue<std::uint32_t> timeUnit;
    ParamValue<std::int32_t> externalFill;
    ParamValue<std::uint32_t> resolution;
    ParamValue<std::uint32_t> operativeDepth;
    ParamValue<std::uint32_t> maxOperativePoints;
    ParamValue<std::uint32_t> archiveDepth;
    ParamValue<std::uint32_t> maxArchivePoints;
    ParamValue<std::uint32_t> savePeriod;
    ParamValue<std::int32_t> compressedArchive;
    ParamValue<std::uint32_t> archiveId;
    ParamValue<std::uint16_t> atFilesNumber;
};

} // namespace curvesheet
