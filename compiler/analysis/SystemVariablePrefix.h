#pragma once
// The two-letter prefix of a system or internal variable kind as messages print it ("ва" for ВА12), and the
// system-database table that a kind's variables live in.

#include "common/DbVarKind.h"

#include <optional>

namespace analysis {

// Empty for a kind without a prefix.
const char* PrefixOf(int kind);

// The table of a system-database kind (ВА, АВ, РВ, ВД, ДВ); none for internal variables and timers.
std::optional<common::DbVarKind> DatabaseKindOf(int kind);

} // namespace analysis
