#pragma once
// The parameters of one pen of a plotter: which controller-database variable it draws.

#include "curvesheet/ParamValue.h"

#include <cstdint>
#include <string>

namespace curvesheet {

struct PenParams {
    PenParams();

    // Applies the other record: every value with `allFields`, else only its set fields.
    void Apply(const PenParams& other, bool allFields);

    ParamValue<std::uint16_t> id;
    ParamValue<std::string> type;
    ParamValue<std::uint16_t> number;
    ParamValue<std::uint16_t> attribute;
    ParamValue<float> aperture;
    ParamValue<std::string> externalType;
};

} // namespace curvesheet
