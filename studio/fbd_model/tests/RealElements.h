#pragma once
// Plain elements for the tests and the benchmarks: a function of two real inputs and one real output, and a
// variable of a real value.

#include "studio/fbd_model/CFBDElemVariable.h"
#include "studio/fbd_model/FunctionCallTemplate.h"

#include <string>

namespace studio::testing {

// The call of a function of two real inputs and one real output, its pins named as given.
inline FunctionCallTemplate RealFunctionCall(const std::string& name, const std::string& first = "",
                                             const std::string& second = "", const std::string& output = "") {
    FunctionCallTemplate call;
    call.FunctionName = name;
    call.Inputs[0] = {1, FbdReal32, first};
    call.Inputs[1] = {2, FbdReal32, second};
    call.Outputs[0] = {1, FbdReal32, output};
    return call;
}

// A variable of pattern 3 with a real value.
inline CFBDElemVariable::Parameters RealVariable(const std::string& name) {
    CFBDElemVariable::Parameters parameters;
    parameters.pattern = 3;
    parameters.name = name;
    parameters.valueType = FbdReal32;
    return parameters;
}

} // namespace studio::testing
