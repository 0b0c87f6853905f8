// The calls of the old code: procedures, project functions, library and message functions, the results of a
// multiple assignment, and the attributes of system variables, which come from the attribute tables.

#include "compiler/analysis/ControllerDbVarAttrLoader.h"
#include "compiler/analysis/LibrarianCache.h"
#include "compiler/analysis/ServerDbVarAttrLoader.h"
#include "compiler/codegen/NodeNames.h"
#include "compiler/codegen/OldCodeGenerator.h"
#include "compiler/codegen/OldInstruction.h"
#include "compiler/frontend/Error.h"
#include "compiler/frontend/SyntaxTree.h"
#include "platform/com/Com.h"
#include "platform/win/AnsiCompare.h"

namespace codegen {

using namespace frontend;
namespace op = OldInstruction;

namespace {

// Integer16 words the run-time system keeps below the arguments of a library call.
constexpr uint16_t LibraryCallReserve = 3;

// The operands are promoted to int, so the cast brings the difference back to 16 bits; the braced
// Counters in LinkLibraryCall would not accept an int there.
uint16_t Difference(uint16_t a, uint16_t b) {
    return static_cast<uint16_t>(a - b);
}

} // namespace

// Shifts the frame bases up by the given slot counts, so that slot 0 of the called code is the
// caller's first free slot. A zero count emits nothing. Procedure and project function calls raise
// the logical base first, library calls the integer base.
void OldCodeGenerator::FrameRaise(const Counters& counters, bool integerFirst) {
    const auto raise = [this](uint16_t code, uint16_t count) {
        if (count != 0) {
            Emit(code);
            Emit(count);
        }
    };
    if (integerFirst) {
        raise(op::RaiseIntegerBase, counters.integer);
        raise(op::RaiseLogicalBase, counters.logical);
    } else {
        raise(op::RaiseLogicalBase, counters.logical);
        raise(op::RaiseIntegerBase, counters.integer);
    }
    raise(op::RaiseRealBase, counters.real);
}

// Has to take back, for each storage type, exactly what was raised before the call, or the
// caller's slots would be addressed wrongly after it. The order is the same whichever order the
// raise used.
void OldCodeGenerator::FrameLower(const Counters& counters) {
    const auto lower = [this](uint16_t code, uint16_t count) {
        if (count != 0) {
            Emit(code);
            Emit(count);
        }
    };
    lower(op::LowerLogicalBase, counters.logical);
    lower(op::LowerIntegerBase, counters.integer);
    lower(op::LowerRealBase, counters.real);
}

// No arguments or results are handled here, so only the frame is shifted around the call. The
// address is left as a zero word whose position is kept in callSites to be patched later. A name
// not yet in procedures_ stops generation, so procedures have to be registered before the code
// that calls them.
Node* OldCodeGenerator::VisitProcedureCall(ProcedureCall* node) {
    const std::string* name = IdentifierName(node->callee.get());
    const auto procedure = name != nullptr ? procedures_.find(*name) : procedures_.end();
    if (procedure == procedures_.end()) {
        Fail(*node);
    }
    const Counters entry = counters_;
    FrameRaise(entry, false);
    Emit(op::Call);
    procedure->second.callSites.push_back(image_.EmitPlaceholder());
    FrameLower(entry);
    return node;
}

Node* OldCodeGenerator::VisitFunctionCall(FunctionCall* node) {
    resultTypes_.clear();
    const Counters entry = counters_;
    const std::string* name = IdentifierName(node->name.get());
    auto* arguments = NodeCast<FunctionInputList>(node->arguments.get());
    if (name == nullptr || arguments == nullptr) {
        Fail(*node);
    }
    // Project functions are looked up first, so one that shares its name with a message or library
    // function is called in its place.
    if (const auto function = functions_.find(*name); function != functions_.end()) {
        UserFunctionCall(*node, function->second, *arguments);
    } else if (win::lstrcmpiA(*name, "message") == 0 || win::lstrcmpiA(*name, "Сообщение") == 0) {
        MessageCall(*node, *name, *arguments);
    } else {
        LibraryCall(*node, *name, *arguments);
    }
    // Only the counters go back: the results stay in the slots from entry upward, which now count
    // as free. They have to be read before other code takes those slots.
    counters_ = entry;
    return node;
}

// Outputs take the first free slots of their types and inputs follow them. With two Integer16
// slots in use, one Integer16 output and one Integer16 input get slots 2 and 3; after the raise by
// 2 the function sees them as 0 and 1. The function's own code has to number its slots the same
// way.
void OldCodeGenerator::UserFunctionCall(FunctionCall& node, FunctionEntry& function, NodeList& arguments) {
    const Counters entry = counters_;
    for (const Typed& output : function.outputs) {
        ++Counter(output.type, node);
        resultTypes_.push_back(output.type);
    }
    const std::size_t count = std::min(function.inputs.size(), arguments.elements.size());
    for (std::size_t i = 0; i < count; ++i) {
        Node* argument = arguments.elements[i].get();
        const int type = function.inputs[i].type;
        uint16_t& counter = Counter(type, node);
        // The counter moves on only after the argument is generated, so meanwhile it still stands
        // at the slot the argument is meant for.
        IntoSlot(argument, type, counter, type == DataType::Logical);
        ++counter;
    }
    FrameRaise(entry, false);
    Emit(op::Call);
    function.callSites.push_back(image_.EmitPlaceholder());
    FrameLower(entry);
}

// Fails without a catalogue, for an unknown name and for a function not marked as system. As Fail
// does not return, LibraryCall may afterwards use the catalogue and the found index without
// testing them again.
uint32_t OldCodeGenerator::SystemFunctionNumber(const FunctionCall& node, const std::string& name) const {
    const int index = catalogue_ != nullptr ? catalogue_->FindFunction(name) : -1;
    if (index < 0 || !catalogue_->GetFunction(index).IsSystem()) {
        Fail(node);
    }
    return catalogue_->GetFunction(index).GetNumber();
}

// Lays out the reserve, the arguments and then the results above the caller's slots, links the
// call and moves the results down. The slot types of the arguments come from the catalogue, not
// from the operands themselves.
void OldCodeGenerator::LibraryCall(FunctionCall& node, const std::string& name, NodeList& arguments) {
    const uint32_t number = SystemFunctionNumber(node, name);
    const analysis::CachedFunction& function = catalogue_->GetFunction(catalogue_->FindFunction(name));
    const Counters entry = counters_;
    counters_.integer = static_cast<uint16_t>(counters_.integer + LibraryCallReserve);
    const std::size_t count = std::min(static_cast<std::size_t>(function.GetArgCount()), arguments.elements.size());
    for (std::size_t i = 0; i < count; ++i) {
        Node* argument = arguments.elements[i].get();
        if (OperandCast(argument) == nullptr) {
            Fail(node);
        }
        switch (function.GetArg(static_cast<int>(i)).GetType()) {
        case VT_I2:
            IntoSlot(argument, DataType::Integer16, counters_.integer++, false);
            break;
        case VT_R4:
            IntoSlot(argument, DataType::Real32, counters_.real++, false);
            break;
        case VT_BSTR:
            Generate(argument);
            break;
        case VT_BOOL:
            IntoSlot(argument, DataType::Logical, counters_.logical++, true);
            break;
        default:
            break;
        }
    }
    Counters results;
    for (int k = 1; k <= node.ResultCount(); ++k) {
        int type = DataType::None;
        // A result that answers to several types is taken as the first match in this order, and
        // that choice fixes its slot area and its entry in resultTypes_.
        for (const int candidate : {DataType::Logical, DataType::Integer16, DataType::Real32}) {
            if (node.HasType(candidate, k)) {
                type = candidate;
                break;
            }
        }
        ++Counter(type, node);
        ++CounterIn(results, type, node);
        resultTypes_.push_back(type);
    }
    LinkLibraryCall(number, entry);
    // The results come back in the top slots; the caller finds them in its first free ones.
    const auto moveDown = [&](int type, uint16_t base, uint16_t top, uint16_t resultCount) {
        // Ascending order matters because the ranges can overlap: with one argument, two results
        // and entry 0, slot 1 goes to 0 and then 2 to 1. For integers with entry 2, one argument
        // and one result, the reserve is 2 to 4, the argument 5 and the result 6, which moves to
        // 2. Without arguments, logical and real results are already in place.
        for (uint16_t j = 0; j < resultCount; ++j) {
            const auto to = static_cast<uint16_t>(base + j);
            const auto from = static_cast<uint16_t>(top - resultCount + j);
            if (to != from) {
                Emit(op::Move);
                EmitSlot(type, to, node);
                EmitSlot(type, from, node);
            }
        }
    };
    moveDown(DataType::Logical, entry.logical, counters_.logical, results.logical);
    moveDown(DataType::Integer16, entry.integer, counters_.integer, results.integer);
    moveDown(DataType::Real32, entry.real, counters_.real, results.real);
}

// Raises in two steps, first past the caller's slots and then past the arguments and results, and
// lowers by the totals. For integers the reserve is left out of both sides: with entry 2 and a
// counter of 7 the raises are 2 and 2, and the single lowering is 4.
void OldCodeGenerator::LinkLibraryCall(uint32_t number, const Counters& entry) {
    FrameRaise(entry, true);
    Emit(op::OpenLibraryCall);
    const Counters arguments{Difference(counters_.logical, entry.logical),
                             Difference(counters_.integer, static_cast<uint16_t>(entry.integer + LibraryCallReserve)),
                             Difference(counters_.real, entry.real)};
    FrameRaise(arguments, true);
    Emit(op::CallLibrary);
    // The link slot is recorded as the current code length, so this has to stand between
    // CallLibrary and the two zero words: the recorded position is that of the first zero.
    image_.AddLibraryCall(static_cast<uint16_t>(number));
    Emit(0);
    Emit(0);
    // The integer base goes down before CloseLibraryCall, the logical and real bases after it.
    FrameLower({0, static_cast<uint16_t>(counters_.integer - LibraryCallReserve), 0});
    Emit(op::CloseLibraryCall);
    FrameLower({counters_.logical, 0, counters_.real});
}

// The arguments are followed by their number in an Integer16 slot and one type tag each in logical
// slots. With all counters at 0, an integer and a string take integer slots 3 and 4, the number 2
// goes to slot 5, and tags 3 and 7 go to logical slots 0 and 1.
void OldCodeGenerator::MessageCall(FunctionCall& node, const std::string& name, NodeList& arguments) {
    const uint32_t number = SystemFunctionNumber(node, name);
    const Counters entry = counters_;
    counters_.integer = static_cast<uint16_t>(counters_.integer + LibraryCallReserve);
    Generate(&arguments);
    Emit(op::Move);
    EmitSlot(DataType::Integer16, counters_.integer++, node);
    Emit(op::Integer);
    Emit(static_cast<uint16_t>(arguments.elements.size()));
    for (const auto& argument : arguments.elements) {
        const auto* operand = OperandCast(argument.get());
        if (operand == nullptr) {
            Fail(arguments);
        }
        uint16_t tag = 0;
        // The types are tested in the same order as in VisitFunctionInputList, so the tag agrees
        // with the slot even if an operand answers to more than one type.
        if (operand->IsType(DataType::Integer16)) {
            tag = 3;
        } else if (operand->IsType(DataType::Logical)) {
            tag = 1;
        } else if (operand->IsType(DataType::Real32)) {
            tag = 4;
        } else if (operand->IsType(DataType::String)) {
            tag = 7;
        } else {
            Fail(*argument);
        }
        Emit(op::Move);
        EmitSlot(DataType::Logical, counters_.logical++, node);
        Emit(op::MessageArgumentType);
        Emit(tag);
    }
    LinkLibraryCall(number, entry);
}

// Places each argument by its own type and leaves counters_ past the last one; MessageCall relies
// on this to put the number and the tags behind the arguments.
Node* OldCodeGenerator::VisitFunctionInputList(FunctionInputList* node) {
    for (const auto& element : node->elements) {
        Node* argument = element.get();
        const auto* operand = OperandCast(argument);
        if (operand == nullptr) {
            Fail(*node);
        }
        if (operand->IsType(DataType::Integer16)) {
            IntoSlot(argument, DataType::Integer16, counters_.integer++, false);
        } else if (operand->IsType(DataType::Logical)) {
            IntoSlot(argument, DataType::Logical, counters_.logical++, true);
        } else if (operand->IsType(DataType::Real32)) {
            IntoSlot(argument, DataType::Real32, counters_.real++, false);
        } else if (operand->IsType(DataType::String)) {
            // The Integer16 slot receives the string's address.
            IntoSlot(argument, DataType::Integer16, counters_.integer++, false);
        } else {
            Fail(*argument);
        }
    }
    return node;
}

Node* OldCodeGenerator::VisitFunctionReturnList(FunctionReturnList* node) {
    // Counting is done on a copy, starting where VisitFunctionCall set the counters back to, so
    // the call has to be generated before this list and counters_ stays unchanged.
    Counters next = counters_;
    auto target = node->elements.rbegin();
    for (auto type = resultTypes_.rbegin(); type != resultTypes_.rend() && target != node->elements.rend();
         ++type, ++target) {
        uint16_t& slot = CounterIn(next, *type, *node);
        if (!IsEmpty(target->get())) {
            Emit(op::Move);
            Generate(target->get());
            EmitSlot(*type, slot, *node);
        }
        // An omitted target gets no move but still uses up its slot, so the remaining targets keep
        // theirs.
        ++slot;
    }
    return node;
}

// Fails for a run-time system that is neither station nor controller, and also when the loader has
// no table to offer. The reference is to the loader's shared instance.
const analysis::TamoVarAttrInfo& OldCodeGenerator::AttributeTable(const Node& node) const {
    const analysis::TamoVarAttrInfo* table = nullptr;
    if (IsStationTarget()) {
        table = analysis::ServerDbVarAttrLoader::Instance();
    } else if (IsControllerTarget()) {
        table = analysis::ControllerDbVarAttrLoader::Instance();
    }
    if (table == nullptr || !table->HasTable()) {
        Fail(node);
    }
    return *table;
}

Node* OldCodeGenerator::VisitTamoVariableAttribute(TamoVariableAttribute* node) {
    // The variable's operand is generated first and then rewritten in place: its first word gives
    // the kind, and the first and fourth words are patched below. The third word stays untouched,
    // since it may be listed for relocation.
    const std::size_t operand = image_.CodeLength();
    Generate(node->variable.get());
    const uint16_t kind = image_.WordAt(operand);
    if (kind != 0x200 && kind != 0x300 && kind != 0x400 && kind != 0x500 && kind != 0x600) {
        Fail(*node);
    }
    analysis::TamoVarAttribute attribute;
    if (!AttributeTable(*node).GetAttribute(kind, node->attributeNumber, attribute)) {
        Fail(*node);
    }
    uint16_t typeNumber = 0;
    switch (attribute.type) {
    case VT_BOOL:
        typeNumber = 1;
        break;
    case VT_UI1:
        typeNumber = 2;
        break;
    case VT_I2:
        typeNumber = 3;
        break;
    case VT_R4:
        typeNumber = 4;
        break;
    case VT_BSTR:
        typeNumber = 7;
        break;
    // A four-byte integer is accepted for stations only, under the same number as VT_I2; for
    // controllers it falls through to the failure.
    case VT_I4:
        if (IsStationTarget()) {
            typeNumber = 3;
            break;
        }
        [[fallthrough]];
    default:
        Fail(*node);
    }
    uint16_t typeByte = 0x80 | typeNumber;
    if (IsControllerTarget()) {
        // The type number fills bits 0 to 2 and the low three bits of the shift go to bits 3 to 5.
        // Kind 0x300 with type 3 and shift 5 gives 0x83 | 0x28 = 0xAB, so the patched word is
        // 0x3AB.
        typeByte = static_cast<uint16_t>(typeByte | ((attribute.shift & 7) << 3));
    }
    image_.Patch(operand, static_cast<uint16_t>(kind | typeByte));
    image_.Patch(operand + 3, static_cast<uint16_t>(IsControllerTarget() ? attribute.offset : attribute.id));
    return node;
}

} // namespace codegen
