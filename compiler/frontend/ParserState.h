#pragma once
// The state of one parse, shared by the parse functions and the grammar's generated tables.

#include "compiler/frontend/Scanner.h"

#include <deque>
#include <string>

namespace frontend {

class NodeFactory;

struct ParserState {
    ParserState(NodeFactory& factory, std::string sourceName, std::string ansiText)
        : scanner(std::move(ansiText)), factory(factory), sourceName(std::move(sourceName)) {}

    Scanner scanner;
    NodeFactory& factory;
    // Given to every unit built.
    std::string sourceName;
    // Texts of the identifiers and strings read so far; the value stack points into it.
    std::deque<std::string> texts;
    // The line of the token on which a syntax error was found.
    int errorLine = 0;
    bool messageRaised = false;
    // Brackets of every kind open at the current token, and whether they went past what the parser accepts:
    // the passes after it recurse once per level of nesting, so a bound here keeps them within their stack.
    int openBrackets = 0;
    bool nestingTooDeep = false;
};

// The deepest nesting of parentheses, index brackets and statement blocks, together, that a source may have.
constexpr int MaxNesting = 256;

// The LALR(1) parser over the scanner's tokens: 0 when it accepted the whole input, 1 when it gave up on a
// syntax error or on nesting deeper than MaxNesting, 2 when the input needed a deeper stack than allowed.
int ParseTokens(ParserState& state);

} // namespace frontend
