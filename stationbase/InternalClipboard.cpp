/*
 * Put replaces kind and records together, and Get hands out a copy, so the same records can be
 * pasted repeatedly.
 */
#include "stationbase/InternalClipboard.h"

namespace stationbase {

void InternalClipboard::Put(common::DbVarKind kind, std::vector<Record> records) {
    kind_ = kind;
    records_ = std::move(records);
}

std::vector<InternalClipboard::Record> InternalClipboard::Get(common::DbVarKind kind) const {
    return kind == kind_ ? records_ : std::vector<Record>{};
}

} // namespace stationbase
