#pragma once

#include "compiler/frontend/DataType.h"
#include "compiler/frontend/OperatorCode.h"
#include "compiler/frontend/SystemVariableKind.h"

// Token codes of the language: the parser's terminal symbols, listed in Tokens.def. A single character that is no
// token of its own is returned as its own code; 0 is the end of the input.
namespace frontend::Token {

inline constexpr int EndOfInput = 0;
#define TOKEN(name, code) inline constexpr int name = code;
#include "compiler/frontend/Tokens.def"

} // namespace frontend::Token
