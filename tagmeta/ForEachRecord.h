#pragma once

#include "platform/dao/CdbRecordset.h"

namespace tagmeta {

// Visits every record of a recordset from the first. An empty recordset has no first record to move to, and
// is simply nothing to visit: one empty attribute table must not cost the others.
template <class Visit> void ForEachRecord(dao::CdbRecordset& recordset, Visit visit) {
    if (recordset.GetEOF()) {
        return;
    }
    for (recordset.MoveFirst(); !recordset.GetEOF(); recordset.MoveNext()) {
        visit();
    }
}

} // namespace tagmeta
