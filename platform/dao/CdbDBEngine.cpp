/*
 * Hands out the engine's one workspace, by reference to the member, for index 0 only.
 */
#include "platform/dao/CdbDBEngine.h"

#include <string>

namespace dao {

CdbWorkspace& CdbDBEngine::GetWorkspace(int index) {
    if (index != 0) {
        throw Error(DaoError::ItemNotFound, "There is no workspace " + std::to_string(index) + ".");
    }
    return workspace_;
}

} // namespace dao
