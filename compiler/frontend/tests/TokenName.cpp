/*
 * Builds the names from the token list itself, so a new entry in Tokens.def gets its name here
 * without an edit.
 */
#include "compiler/frontend/tests/TokenName.h"

#include "compiler/frontend/Token.h"

namespace frontend::testing {

std::string_view TokenName(int code) {
    switch (code) {
// Two entries with the same value would not compile, as duplicate cases.
#define TOKEN(name, code)                                                                                              \
    case Token::name:                                                                                                  \
        return #name;
#include "compiler/frontend/Tokens.def"
    default:
        return {};
    }
}

std::string TokenText(int code) {
    const std::string_view name = TokenName(code);
    return name.empty() ? std::to_string(code) : std::string(name);
}

} // namespace frontend::testing
