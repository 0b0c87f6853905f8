/*
 * Gives a new pen its starting values and merges one pen record into another, field by field,
 * through ParamValue::Take.
 */
#include "curvesheet/PenParams.h"

namespace curvesheet {

PenParams::PenParams() {
    // Only the value is assigned; the mark stays 0.
    type.value = "ВА";
    number.value = 1;
}

void PenParams::Apply(const PenParams& other, bool allFields) {
    id.Take(other.id, allFields);
    type.Take(other.type, allFields);
    number.Take(other.number, allFields);
    attribute.Take(other.attribute, allFields);
    aperture.Take(other.aperture, allFields);
    externalType.Take(other.externalType, allFields);
}

} // namespace curvesheet
