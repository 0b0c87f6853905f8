#pragma once
// One parameter of a plotter or pen record together with the mark that tells whether an edit is to apply it, so
// that one edit of several selected rows changes only the fields the user touched.

#include <cstdint>

namespace curvesheet {

template <typename T> struct ParamValue {
    T value{};
    std::int32_t isSet = 0;

    // Copies the other parameter's value; its mark only when it is set. Without `always`, nothing happens unless
    // the other parameter is set.
    void Take(const ParamValue& other, bool always) {
        if (other.isSet != 0) {
            value = other.value;
            isSet = other.isSet;
        } else if (always) {
            value = other.value;
        }
    }
    // A value the editor chose, marked to be applied.
    void Set(T newValue) {
        value = newValue;
        isSet = 1;
    }
};

} // namespace curvesheet
