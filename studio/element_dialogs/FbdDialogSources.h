#pragma once
// What the element dialogs of a diagram need of the project around it: the functions list over the catalogue of
// the project's target, the project's procedures and variables, and what the pickers' database page reads for the
// project.

#include "studio/element_dialogs/CDlgVariableDB2.h"
#include "studio/element_dialogs/ProcedureChoice.h"
#include "studio/fbd_editor/FbdDeclarations.h"

#include <vector>

namespace studio {

class FunctionListHost;

class FbdDialogSources {
public:
    virtual ~FbdDialogSources() = default;

    // The catalogue is read when it is first asked for; null when the project has no target to read it for.
    virtual FunctionListHost* GetFunctionList() = 0;
    // The project's procedures, collected anew from its files.
    virtual std::vector<ProcedureEntry> CollectProcedures() = 0;
    // The database page's settings for the project as it is now; the page's long-name choice is written with the
    // project's file.
    virtual DbPageSettings GetDatabasePageSettings() = 0;
    // The project's variables as they are now; none for a diagram outside a project.
    virtual std::vector<VariableDeclaration> CollectProjectVariables() { return {}; }
    // The project's constants as they are now; none for a diagram outside a project.
    virtual std::vector<DictionaryRow> CollectProjectConstants() { return {}; }
};

} // namespace studio
