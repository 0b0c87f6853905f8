#pragma once
// One call instruction, prepared when the program is linked: the function's signature is built once from the
// VARTYPEs of its argument lists, and the argument slots point at the operands, so a call costs no
// allocation unless a variable list outgrows its sequence.

#include "probe/interpreter/VelmorModuleAbi.h"

#include <cstdint>
#include <ffi.h>
#include <memory>
#include <vector>

namespace interpreter {

class CallSite {
public:
    struct Argument {
        std::uint32_t vartype;
        void* address;
    };
    enum ListIndex { VariableOutputs, Outputs, VariableInputs, Inputs, ListCount };

    // Throws CallSite::Error for a VARTYPE that no argument can have.
    CallSite(void* entry, std::uint16_t flags, std::vector<Argument> lists[ListCount]);
    CallSite(const CallSite&) = delete;
    CallSite& operator=(const CallSite&) = delete;

    class Error {
    public:
        std::uint32_t vartype;
    };

    void Call();
    void* Entry() const { return entry_; }
    // Code words of the instruction in memory form, so that the interpreter steps over it at once.
    std::size_t WordCount() const { return wordCount_; }
    void SetWordCount(std::size_t words) { wordCount_ = words; }
    std::uint16_t Flags() const { return flags_; }
    // Whether the argument list may hold the VARTYPE.
    static bool IsArgumentType(std::uint32_t vartype);

private:
    // A value of program data that the callee gets by address. Program data packs its values without alignment,
    // so the callee is handed an aligned slot, filled from the data before the call and copied back after it; a
    // text is handed as it lies, being bytes.
    struct Staged {
        std::uint32_t vartype;
        void* data;
        std::size_t size; // 0 for a text
        std::uint64_t slot = 0;

        void* Address() { return size == 0 ? data : &slot; }
    };
    static std::vector<Staged> Stage(const std::vector<Argument>& arguments);

    void* entry_;
    std::uint16_t flags_;
    std::size_t wordCount_ = 0;
    std::vector<Argument> inputs_;
    std::vector<Staged> variableLists_[2]; // outputs, inputs
    std::vector<VLArgumentPair> sequences_[2];
    VLArgumentList sequenceHeads_[2]{};
    VLArgumentList* sequenceAddresses_[2]{};
    std::vector<Staged> outputs_;
    std::vector<void*> outputAddresses_;
    // One 8-byte slot per input, filled at each call.
    std::vector<std::uint64_t> inputSlots_;
    std::vector<ffi_type*> types_;
    std::vector<void*> values_;
    ffi_cif cif_{};
};

} // namespace interpreter
