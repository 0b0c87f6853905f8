#pragma once
// What the numbering dialog of data arrays lists beside the arrays, from which numbers are taken over: the
// variables of the target's database by kind, and the array variables with their sizes.

#include "studio/element_dialogs/CDAList.h"
#include "studio/element_dialogs/CDlgVariableDB2.h"
#include "studio/fbd_editor/FbdDeclarations.h"

#include <map>
#include <vector>

namespace studio {

// The variables of the database kinds 1 .. 5: the server's for the run-time kinds 2 and 4, the controller
// folder's for 1 and 3, none for any other kind.
std::map<int, std::vector<DataArrayDbRow>> ReadDataArrayDbRows(const DbPageSettings& settings);

// The arrays among the declarations, the project's before the scheme's.
std::vector<DataArrayVariable> ArrayVariablesOf(const std::vector<VariableDeclaration>& projectVariables,
                                                const std::vector<VariableDeclaration>& schemeVariables);

} // namespace studio
