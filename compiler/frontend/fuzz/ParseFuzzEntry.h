#pragma once
// One run of the scanner and the parser over arbitrary bytes, for the fuzzer and for the test that replays
// its corpus with mutations under the normal build.

#include <cstddef>
#include <cstdint>

namespace frontend {

struct ParseFuzzOutcome {
    bool accepted = false;
    // Messages raised by the parse, apart from the out-of-range constants the scanner reports.
    int syntaxMessages = 0;
};

// The bytes are a Windows-1251 source as read from a file.
ParseFuzzOutcome ParseFuzzInput(const uint8_t* data, size_t size);

} // namespace frontend
