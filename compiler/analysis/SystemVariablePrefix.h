#pragma once
// The two-letter prefix of a system or internal variable kind as messages print it ("ва" for ВА12).

namespace analysis {

// Empty for a kind without a prefix.
const char* PrefixOf(int kind);

} // namespace analysis
