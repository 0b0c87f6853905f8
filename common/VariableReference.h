#pragma once
// A variable as the user names it in a watch pane or to the run tool: a database variable by prefix and number ("ва12",
// "ва12.а5"), an internal variable ("пв7"), a plain name, an array element with a constant or variable index ("x[3]",
// "x[i]"), or a prefixed variable with a variable index ("пц[k]", "ва[k].а2").

#include <string>
#include <string_view>

namespace common {

struct VariableReference {
    enum Kind {
        NotRecognised = 0,
        DatabaseVariable = 1,
        InternalVariable = 2,
        PlainName = 3,
        ArrayElement = 4,
        ArrayElementByVariable = 5,
        InternalVariableByVariable = 6,
        DatabaseVariableByVariable = 7,
    };

    int kind = NotRecognised;
    int typeCode = 0;      // kinds 1, 2, 6 and 7: the DbVarKind of a database variable, the internal kind else
    std::string name;      // kinds 3 to 5: the name; kinds 6 and 7: the two prefix letters
    int number = 0;        // kinds 1 and 2
    int attribute = 0;     // kinds 1 and 7; -1 when none was given
    int index = 0;         // kind 4
    std::string indexName; // kinds 5 to 7
};

// Fills the reference from the name, ignoring letter case; a name it does not accept leaves the reference
// as it was and answers false. The scan ends at the "]" of an index: what follows is ignored.
bool ParseWatchVariableName(std::string_view name, VariableReference& reference);

} // namespace common
