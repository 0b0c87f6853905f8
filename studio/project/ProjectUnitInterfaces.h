#pragma once
// The project's own functions, procedures and algoblocks as the diagram editor's catalogues and dialogs see
// them: a name and, once read from its file, the interface.

#include <cstdint>
#include <string>
#include <vector>

namespace studio {

struct Declaration {
    std::string Name;
    // The keyword store's type code of the declared type; 0 for a name it does not know.
    std::int32_t Type = 0;
    // A scheme's dictionary number; 0 from a text file.
    std::int32_t Number = 0;

    bool operator==(const Declaration&) const = default;
};

struct ProjectFunctionDescription {
    std::string Name;
    std::vector<Declaration> Arguments;
    std::vector<Declaration> Returns;
    // The input count of a text file's header as collected; 0 for a scheme and once the interface is read.
    std::int32_t DeclaredArgCount = 0;

    bool operator==(const ProjectFunctionDescription&) const = default;
};

struct ProjectAlgoblockDescription {
    std::string Name;
    std::int32_t DeclaredInputCount = 0;
    std::vector<Declaration> Inputs;
    std::vector<Declaration> Outputs;

    bool operator==(const ProjectAlgoblockDescription&) const = default;
};

// A procedure: its name and the kind of file that holds it (16 scheme, 32 text).
struct NamedValue {
    std::string Name;
    std::int32_t Value = 0;

    bool operator==(const NamedValue&) const = default;
};

// The interface of a scheme as its argument and result dictionaries give it.
struct SchemeInterface {
    std::vector<Declaration> arguments;
    std::vector<Declaration> results;
};

} // namespace studio
