/*
 * Numbers names by taking the table's size plus one; since entries are not removed, no number is
 * given twice, and 65535 is the last one.
 */
#include "compiler/analysis/NameNumberTable.h"

#include <limits>

namespace analysis {

bool NameNumberTable::GetOrAssign(const std::string& name, uint16_t& number) {
    if (const auto found = numbers_.find(name); found != numbers_.end()) {
        number = found->second;
        return true;
    }
    const std::size_t next = numbers_.size() + 1;
    if (next > std::numeric_limits<uint16_t>::max()) {
        return false;
    }
    number = static_cast<uint16_t>(next);
    numbers_.emplace(name, number);
    return true;
}

} // namespace analysis
