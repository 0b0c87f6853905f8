#pragma once
// Copied variables, kept inside the program: the records of one kind at a time, so that a copy of another kind
// empties what was held before. The system clipboard is never used: a record means nothing outside its folder.

#include "common/DbVarKind.h"

#include <cstdint>
#include <vector>

namespace stationbase {

class InternalClipboard {
public:
    using Record = std::vector<std::uint8_t>;

    void Put(common::DbVarKind kind, std::vector<Record> records);
    // The held records of the kind; none when another kind was copied last.
    std::vector<Record> Get(common::DbVarKind kind) const;

private:
    common::DbVarKind kind_ = 0;
    std::vector<Record> records_;
};

} // namespace stationbase
