// libFuzzer entry: arbitrary bytes as a code file, loaded, linked and run for a bounded number of instructions.

#include "probe/interpreter/fuzz/LoadFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    interpreterfuzz::LoadFuzzInput(data, size);
    return 0;
}
