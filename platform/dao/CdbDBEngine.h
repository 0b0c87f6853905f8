#pragma once
// The database engine: the root from which workspaces, and through them databases, are reached. It has one
// workspace, the default one.

#include "platform/dao/CdbWorkspace.h"
#include "platform/dao/DaoError.h"

namespace dao {

class CdbDBEngine {
public:
    class Error : public DaoError {
    public:
        using DaoError::DaoError;
    };

    // Error (ItemNotFound) for any index but 0.
    CdbWorkspace& GetWorkspace(int index);

private:
    CdbWorkspace workspace_;
};

} // namespace dao
