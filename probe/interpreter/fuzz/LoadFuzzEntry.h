#pragma once
// One load of arbitrary bytes as a code file, then its link and a bounded run, for the fuzzer and for the test
// that replays mutated code files under the normal build. Every failure must be one of the loader's errors.

#include <cstddef>
#include <cstdint>

namespace interpreterfuzz {

enum class LoadFuzzOutcome { Refused, Ran };

// Throws only what is not a load error (which the fuzzer reports as a crash).
LoadFuzzOutcome LoadFuzzInput(const uint8_t* data, size_t size);

} // namespace interpreterfuzz
