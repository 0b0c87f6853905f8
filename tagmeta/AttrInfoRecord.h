#pragma once
// One attribute of a variable kind as an attribute table keeps it. What Offset, Shift and Size mean depends on
// the table (ControllerDbVarAttrInfo, ServerDbVarAttrInfo).

#include <cstdint>
#include <string>

namespace tagmeta {

struct AttrInfoRecord {
    std::string Name;
    std::int32_t Type = 0;
    std::int32_t Offset = 0;
    std::int32_t Shift = 0;
    std::int32_t Size = 0;
};

} // namespace tagmeta
