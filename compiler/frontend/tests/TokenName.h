#pragma once

#include <string>
#include <string_view>

namespace frontend::testing {

// The name of a token code as Tokens.def gives it; empty for a code that is no token of the grammar.
std::string_view TokenName(int code);

// The token's name, or the code as a number when it is no token.
std::string TokenText(int code);

} // namespace frontend::testing
