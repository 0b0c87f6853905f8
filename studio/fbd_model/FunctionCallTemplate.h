#pragma once
// What the function catalogue hands the diagram editor for a new call element: the member called and under
// which name, whether it takes an algoblock number and extra inputs, and its contacts by position.

#include <map>
#include <string>

namespace studio {

struct ContactTemplate {
    int Number = 0;
    // A contact data type code.
    int Type = 0;
    std::string Name;
};

struct FunctionCallTemplate {
    std::string LibraryName;
    std::string FunctionName;
    std::map<unsigned, ContactTemplate> Inputs;
    std::map<unsigned, ContactTemplate> Outputs;
    int IsNumbering = 0;
    int HasNumber = 0;
    std::string NumberText;
    int IsArgsCountIndefinite = 0;
    int ExtraInputCount = 0;
};

} // namespace studio
