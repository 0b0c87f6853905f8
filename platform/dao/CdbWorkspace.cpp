/*
 * Both operations check one open flag: OpenDatabase leaves it set and returns a new database by
 * value, while Close clears it and throws if called again.
 */
#include "platform/dao/CdbWorkspace.h"

namespace dao {

namespace {

[[noreturn]] void ThrowClosed() {
    throw CdbWorkspace::Error(DaoError::ObjectClosed, "The workspace is closed.");
}

} // namespace

CdbDatabase CdbWorkspace::OpenDatabase(const std::string& path, bool readOnly) const {
    if (!open_) {
        ThrowClosed();
    }
    return CdbDatabase(path, readOnly);
}

void CdbWorkspace::Close() {
    if (!open_) {
        ThrowClosed();
    }
    open_ = false;
}

} // namespace dao
