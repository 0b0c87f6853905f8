// libFuzzer entry: the scanner and the parser over arbitrary bytes.

#include "compiler/frontend/fuzz/ParseFuzzEntry.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const frontend::ParseFuzzOutcome outcome = frontend::ParseFuzzInput(data, size);
    if (outcome.syntaxMessages > 1 || (outcome.accepted && outcome.syntaxMessages != 0)) {
        std::abort();
    }
    return 0;
}
