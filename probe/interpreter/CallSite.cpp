/*
 * Calls a native function through libffi with arguments held at fixed addresses in program data.
 * The constructor checks the types and lays out the parameters once; Call can then be repeated,
 * each time reading the current inputs, staging the outputs and variable arguments in slots, and
 * copying the outputs back. The parameter table holds pointers into the object's own containers,
 * so these must not be resized after construction, and a member-wise copy would still point at the
 * original.
 */
#include "probe/interpreter/CallSite.h"

#include "probe/interpreter/ValueType.h"

#include <cstring>

namespace interpreter {

namespace {

// Integer types narrower than 32 bits fall to the default and go as 32-bit integers, which is why
// Call widens them before storing the slot.
ffi_type* InputType(std::uint32_t vartype) {
    switch (vartype) {
    case VT_R4:
        return &ffi_type_float;
    case VT_R8:
        return &ffi_type_double;
    case VT_BSTR:
        return &ffi_type_pointer;
    default:
        return &ffi_type_sint32;
    }
}

// The bytes a value of the type takes in program data; 0 for a text, one byte for a type the table lacks.
std::size_t DataSize(std::uint32_t vartype) {
    const common::ValueType* type = common::FindValueTypeByVarType(vartype);
    return type != nullptr ? type->valueSize : 1;
}

} // namespace

std::vector<CallSite::Staged> CallSite::Stage(const std::vector<Argument>& arguments) {
    std::vector<Staged> staged;
    for (const Argument& argument : arguments) {
        staged.push_back({argument.vartype, argument.address, DataSize(argument.vartype)});
    }
    return staged;
}

bool CallSite::IsArgumentType(std::uint32_t vartype) {
    return common::FindVariantValueType(vartype) != nullptr;
}

CallSite::CallSite(void* entry, std::uint16_t flags, std::vector<Argument> lists[ListCount])
    : entry_(entry), flags_(flags), inputs_(std::move(lists[Inputs])) {
    // The inputs were already moved out of the lists, so the member is checked in their place.
    // This runs before staging, and the error carries the first type that is not supported.
    for (const std::vector<Argument>* list :
         {&lists[VariableOutputs], &lists[Outputs], &lists[VariableInputs], &inputs_}) {
        for (const Argument& argument : *list) {
            if (!IsArgumentType(argument.vartype)) {
                throw Error{argument.vartype};
            }
        }
    }
    variableLists_[0] = Stage(lists[VariableOutputs]);
    variableLists_[1] = Stage(lists[VariableInputs]);
    outputs_ = Stage(lists[Outputs]);
    for (Staged& output : outputs_) {
        outputAddresses_.push_back(output.Address());
    }
    // Sized before the loop below takes the address of each slot, since a later resize could move
    // them.
    inputSlots_.resize(inputs_.size());

    // Parameters: inputs reversed, variable inputs, outputs reversed, variable outputs.
    for (std::size_t i = inputs_.size(); i-- > 0;) {
        types_.push_back(InputType(inputs_[i].vartype));
        values_.push_back(&inputSlots_[i]);
    }
    // The flags, not the lists, decide whether a sequence parameter exists: with the bit set, an
    // empty list still passes a pointer to its head. Index 0 is the variable outputs, index 1 the
    // variable inputs.
    const bool hasList[2] = {(flags & 2) != 0, (flags & 1) != 0};
    for (int v = 0; v < 2; ++v) {
        sequenceAddresses_[v] = &sequenceHeads_[v];
    }
    if (hasList[1]) {
        types_.push_back(&ffi_type_pointer);
        values_.push_back(&sequenceAddresses_[1]);
    }
    for (std::size_t i = outputAddresses_.size(); i-- > 0;) {
        types_.push_back(&ffi_type_pointer);
        values_.push_back(&outputAddresses_[i]);
    }
    if (hasList[0]) {
        types_.push_back(&ffi_type_pointer);
        values_.push_back(&sequenceAddresses_[0]);
    }
    // libffi keeps the pointer to the type array instead of copying it, so types_ must stay
    // unchanged while cif_ is in use.
    if (ffi_prep_cif(&cif_, FFI_DEFAULT_ABI, static_cast<unsigned>(types_.size()), &ffi_type_sint32, types_.data()) !=
        FFI_OK) {
        throw Error{0};
    }
}

void CallSite::Call() {
    for (std::size_t i = 0; i < inputs_.size(); ++i) {
        const Argument& input = inputs_[i];
        std::uint64_t& slot = inputSlots_[i];
        switch (input.vartype) {
        case VT_I2: {
            std::int16_t value;
            std::memcpy(&value, input.address, 2);
            const std::int32_t widened = value;
            std::memcpy(&slot, &widened, 4);
            break;
        }
        case VT_I4:
        case VT_R4:
            std::memcpy(&slot, input.address, 4);
            break;
        case VT_R8:
            std::memcpy(&slot, input.address, 8);
            break;
        case VT_BSTR:
            // A text is passed as the address itself; nothing is copied from it.
            std::memcpy(&slot, &input.address, sizeof(void*));
            break;
        default: { // Лог and Цел8: the byte, sign-extended
            const std::int32_t widened = *static_cast<const std::int8_t*>(input.address);
            std::memcpy(&slot, &widened, 4);
            break;
        }
        }
    }
    // The sequences are refilled at every call: the callee may have been handed them before.
    for (int v = 0; v < 2; ++v) {
        // An empty list is skipped only while its head also counts zero; otherwise the head is
        // reset.
        if (variableLists_[v].empty() && sequenceHeads_[v].count == 0) {
            continue;
        }
        std::vector<VLArgumentPair>& sequence = sequences_[v];
        sequence.clear();
        for (Staged& argument : variableLists_[v]) {
            sequence.push_back({argument.vartype, argument.Address()});
        }
        // Set after filling, because growth may move the pairs.
        sequenceHeads_[v] = {static_cast<std::uint32_t>(sequence.size()), sequence.data()};
    }
    // Outputs are loaded too, so the callee sees their current values and an output it leaves
    // alone keeps its value when copied back.
    for (std::vector<Staged>* staged : {&outputs_, &variableLists_[0], &variableLists_[1]}) {
        for (Staged& argument : *staged) {
            std::memcpy(&argument.slot, argument.data, argument.size);
        }
    }
    // libffi widens small integer results to ffi_arg, so a narrower variable could be overrun.
    ffi_arg status = 0;
    ffi_call(&cif_, FFI_FN(entry_), &status, values_.data());
    // Variable inputs are left out: changes the callee makes in their slots do not reach program
    // data.
    for (std::vector<Staged>* staged : {&outputs_, &variableLists_[0]}) {
        for (Staged& argument : *staged) {
            std::memcpy(argument.data, &argument.slot, argument.size);
        }
    }
}

} // namespace interpreter
