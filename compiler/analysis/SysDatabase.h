#pragma once
// The database that the used-system-variables check asks whether a system variable exists: the controller
// database for controller targets, the server database for workstation targets. Variables are named here by
// the prefix kind of their two-letter prefix and their number from 1.

#include "common/DbVarKind.h"

#include <cstdint>

namespace analysis {

class SysDatabase {
public:
    // Prefix kinds: "ва" 1, "ав" 2, "рв" 3, "вд" 4, "дв" 5.
    static constexpr int FirstPrefixKind = 1;
    static constexpr int LastPrefixKind = 5;

    virtual ~SysDatabase() = default;

    // False for a prefix kind outside 1 to 5, for number 0, and for a database that could not be read.
    virtual bool Exists(int prefixKind, std::uint32_t number) = 0;
};

} // namespace analysis
