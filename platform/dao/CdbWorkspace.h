#pragma once
// The session in which databases are opened. It holds nothing of its own: each database owns its file.

#include "platform/dao/CdbDatabase.h"
#include "platform/dao/DaoError.h"

#include <string>

namespace dao {

class CdbWorkspace {
public:
    class Error : public DaoError {
    public:
        using DaoError::DaoError;
    };

    // The errors of the CdbDatabase constructor; Error (ObjectClosed) after Close.
    CdbDatabase OpenDatabase(const std::string& path, bool readOnly = false) const;
    void Close();

private:
    bool open_ = true;
};

} // namespace dao
