/*
 * Fills what the numbering dialog lists beside the arrays: database variables keyed by kind, and
 * the declared variables that have a size. The run-time kind decides whether the server or the
 * controller folder is read. Either source is one object stepped from group to group, and RowsOf
 * copies each group's rows out before the next group is selected.
 */
#include "studio/element_dialogs/FbdDataArrayLists.h"

#include "studio/debugging/ServerByDDE.h"
#include "studio/debugging/ServerByDDEContr.h"

namespace studio {

namespace {

std::vector<DataArrayDbRow> RowsOf(const VariableList& group) {
    std::vector<DataArrayDbRow> rows;
    for (std::int32_t i = 0; i < group.GetCount(); ++i) {
        rows.push_back({group.GetNumber(i), group.GetPosition(i).value_or(""), group.GetName(i).value_or(""),
                        group.GetPurpose(i).value_or("")});
    }
    return rows;
}

} // namespace

std::map<int, std::vector<DataArrayDbRow>> ReadDataArrayDbRows(const DbPageSettings& settings) {
    std::map<int, std::vector<DataArrayDbRow>> rows;
    const int kind = settings.runTimeKind;
    if (kind == 2 || kind == 4) {
        debugging::ServerByDDE server;
        for (std::size_t g = 0; g < debugging::DbGroupCount; ++g) {
            const auto code = static_cast<int>(debugging::ServerGroupCodes[g]);
            // Open already takes the first group's code. Later groups reuse the open server, where
            // the new code must be set before the header is read.
            if (g == 0)
                server.Open("ROZ", "ZOZ", code);
            else {
                server.SetGroupCode(code);
                server.ReadGroupHeader();
            }
            // Groups are indexed from 0 and kinds from 1, so g = 0 is stored under 1.
            rows[static_cast<int>(g) + 1] = RowsOf(server);
        }
    } else if (kind == 1 || kind == 3) {
        debugging::ServerByDDEContr controller(settings.registry);
        controller.Open(settings.controllerFolder);
        for (std::size_t g = 0; g < debugging::DbGroupCount; ++g) {
            controller.SelectGroup(debugging::ServerGroupCodes[g]);
            rows[static_cast<int>(g) + 1] = RowsOf(controller);
        }
    }
    return rows;
}

std::vector<DataArrayVariable> ArrayVariablesOf(const std::vector<VariableDeclaration>& projectVariables,
                                                const std::vector<VariableDeclaration>& schemeVariables) {
    std::vector<DataArrayVariable> arrays;
    for (const auto* list : {&projectVariables, &schemeVariables}) {
        for (const VariableDeclaration& variable : *list) {
            if (variable.size != 0)
                arrays.push_back({variable.name, variable.size});
        }
    }
    return arrays;
}

} // namespace studio
