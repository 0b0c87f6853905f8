#pragma once
// The built-in functions that a call by name reaches before any library function: the save and restore of
// algoblock state values and the two numbering functions, over the process-wide algoblock state store.
// Built-ins are plain C functions called exactly as library functions are: their inputs in the order of the
// parameter codes, each in a 32-bit slot (a Вещ32 as a float, a Вещ64 as a double), then one address per
// result; they return 1 on success and 0 on failure.

#include "probe/interpreter/AlgoblockStateStore.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace interpreter {

class BuiltinFunctionRegistry {
public:
    struct Entry {
        std::string name;
        std::vector<std::uint32_t> parameterCodes;
        std::vector<std::uint32_t> resultCodes;
        void* callback = nullptr;
    };

    // The process-wide registry; the interpreter is single-threaded by design and so is its state.
    static BuiltinFunctionRegistry& Instance();

    void Register(const std::string& name, void* callback, std::vector<std::uint32_t> parameterCodes,
                  std::vector<std::uint32_t> resultCodes);
    // Names are compared exactly, unless the process asked for the kernel's lookup, which ignores letter case
    // the way Windows compares names.
    const Entry* Find(const std::string& name) const;
    void MatchNamesIgnoringCase(bool ignoreCase) { ignoreCase_ = ignoreCase; }
    void SetStateSelector(std::int32_t value) { store_.SetStateSelector(value); }
    void ClearAll() { store_.ClearAll(); }
    AlgoblockStateStore& Store() { return store_; }

private:
    BuiltinFunctionRegistry();

    std::map<std::string, Entry> entries_;
    AlgoblockStateStore store_;
    bool ignoreCase_ = false;
};

} // namespace interpreter
