/*
 * Looks up texts by id; unknown ids share one static empty string, so the returned reference stays
 * valid.
 */
#include "platform/ui/StringTable.h"

namespace ui {

const std::string& StringTable::Load(std::uint32_t id) const {
    static const std::string none;
    const auto found = texts_.find(id);
    return found == texts_.end() ? none : found->second;
}

} // namespace ui
