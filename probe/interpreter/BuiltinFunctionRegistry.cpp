/*
 * Publishes the algoblock state store to interpreted programs as functions found by name. The
 * constructor enters each callback together with the type codes of its parameters and results, and
 * Find hands out that entry for the call. The callbacks take no store argument, so they reach the
 * store through the single registry instance, and whatever selector is set there decides which
 * state they touch.
 */
#include "probe/interpreter/BuiltinFunctionRegistry.h"

#include "platform/win/AnsiCompare.h"

namespace interpreter {

namespace {

constexpr std::uint32_t Bool = 303, Int8 = 305, Int16 = 306, Int32 = 307, Real32 = 313, Real64 = 314;

AlgoblockStateStore& Store() {
    return BuiltinFunctionRegistry::Instance().Store();
}

// Keys arrive as 32-bit values and keep only their low 16 bits, so -1 and 65535 name the same
// record.
AlgoblockStateStore::StateRecord& Record(std::int32_t k1, std::int32_t k2) {
    return Store().Record(static_cast<std::uint16_t>(k1), static_cast<std::uint16_t>(k2));
}

template <class T, class Map> void Save(Map& map, std::int32_t k3, T value) {
    map[static_cast<std::uint16_t>(k3)] = value;
}

// A stored value wins over the one passed in. With nothing stored under k3, the passed value is
// entered and returned, so it acts as the initial value: restoring with 7 gives 7, and a later
// restore with 9 still gives 7 unless a save came between.
template <class T, class Map> T Restore(Map& map, std::int32_t k3, T value) {
    return map.try_emplace(static_cast<std::uint16_t>(k3), value).first->second;
}

int SaveBool(std::int32_t k1, std::int32_t k2, std::int32_t k3, std::int32_t value) {
    // Only the low byte is kept, so 256 would be stored as 0.
    Save(Record(k1, k2).booleans, k3, static_cast<std::uint8_t>(value));
    return 1;
}
int SaveInt8(std::int32_t k1, std::int32_t k2, std::int32_t k3, std::int32_t value) {
    // The value is cut to 16 bits, not 8, which lets RestoreInt8 return the whole unit: 200 stays
    // 200.
    Save(Record(k1, k2).int8s, k3, static_cast<std::int16_t>(value));
    return 1;
}
int SaveInt16(std::int32_t k1, std::int32_t k2, std::int32_t k3, std::int32_t value) {
    Save(Record(k1, k2).int16s, k3, static_cast<std::int16_t>(value));
    return 1;
}
int SaveInt32(std::int32_t k1, std::int32_t k2, std::int32_t k3, std::int32_t value) {
    Save(Record(k1, k2).int32s, k3, value);
    return 1;
}
int SaveReal32(std::int32_t k1, std::int32_t k2, std::int32_t k3, float value) {
    Save(Record(k1, k2).real32s, k3, value);
    return 1;
}
int SaveReal64(std::int32_t k1, std::int32_t k2, std::int32_t k3, double value) {
    Save(Record(k1, k2).real64s, k3, value);
    return 1;
}
int RestoreBool(std::int32_t k1, std::int32_t k2, std::int32_t k3, std::int32_t value, std::uint8_t* result) {
    *result = Restore(Record(k1, k2).booleans, k3, static_cast<std::uint8_t>(value));
    return 1;
}
// 8-bit values live in 16-bit units, so the whole unit is restored.
int RestoreInt8(std::int32_t k1, std::int32_t k2, std::int32_t k3, std::int32_t value, std::int16_t* result) {
    *result = Restore(Record(k1, k2).int8s, k3, static_cast<std::int16_t>(value));
    return 1;
}
int RestoreInt16(std::int32_t k1, std::int32_t k2, std::int32_t k3, std::int32_t value, std::int16_t* result) {
    *result = Restore(Record(k1, k2).int16s, k3, static_cast<std::int16_t>(value));
    return 1;
}
int RestoreInt32(std::int32_t k1, std::int32_t k2, std::int32_t k3, std::int32_t value, std::int32_t* result) {
    *result = Restore(Record(k1, k2).int32s, k3, value);
    return 1;
}
int RestoreReal32(std::int32_t k1, std::int32_t k2, std::int32_t k3, float value, float* result) {
    *result = Restore(Record(k1, k2).real32s, k3, value);
    return 1;
}
int RestoreReal64(std::int32_t k1, std::int32_t k2, std::int32_t k3, double value, double* result) {
    *result = Restore(Record(k1, k2).real64s, k3, value);
    return 1;
}
// Returns 0 when the counter chosen by k3 is exhausted; the result is then left unwritten.
int GetUnique(std::int32_t k1, std::int32_t k2, std::int32_t k3, std::int32_t k4, std::int16_t* result) {
    return Store().GetUniqueNumber(static_cast<std::uint16_t>(k1), static_cast<std::uint16_t>(k2),
                                   static_cast<std::uint16_t>(k3), static_cast<std::uint16_t>(k4), *result);
}
int ConvertUnique(std::int32_t k1, std::int32_t k2, std::int16_t* result) {
    return Store().ConvertToUniqueNumber(static_cast<std::uint16_t>(k1), static_cast<std::uint16_t>(k2), *result);
}

// Erases the signature so that callbacks of different shapes fit one table. The registered type
// codes are then the only description of how to call the function, so they must agree with its
// real parameters.
template <class F> void* Address(F* function) {
    return reinterpret_cast<void*>(function);
}

} // namespace

// Built on the first call. The constructor must not call Instance() or the callbacks, since
// re-entering the initialization of a local static is undefined behaviour.
BuiltinFunctionRegistry& BuiltinFunctionRegistry::Instance() {
    static BuiltinFunctionRegistry registry;
    return registry;
}

BuiltinFunctionRegistry::BuiltinFunctionRegistry() {
    // Three Int16 keys come first in each save and restore, followed by the value to save or the
    // initial value.
    const auto keys = [](std::uint32_t value) { return std::vector<std::uint32_t>{Int16, Int16, Int16, value}; };
    // A restore has one result of the value's own type, which becomes the address parameter at the
    // end of the callback; a save has none.
    const auto restore = [&](const char* type, void* callback, std::uint32_t code) {
        Register(std::string("_#restore_algoblock_") + type + "_state_val#_", callback, keys(code), {code});
    };
    const auto save = [&](const char* type, void* callback, std::uint32_t code) {
        Register(std::string("_#save_algoblock_") + type + "_state_val#_", callback, keys(code), {});
    };
    restore("bool", Address(RestoreBool), Bool);
    restore("int8", Address(RestoreInt8), Int8);
    // "integer" and "int16" share a callback and type code, as do "real" and "real32", so a value
    // saved under one name can be restored under the other.
    restore("integer", Address(RestoreInt16), Int16);
    restore("int16", Address(RestoreInt16), Int16);
    restore("int32", Address(RestoreInt32), Int32);
    restore("real", Address(RestoreReal32), Real32);
    restore("real32", Address(RestoreReal32), Real32);
    restore("real64", Address(RestoreReal64), Real64);
    save("bool", Address(SaveBool), Bool);
    save("int8", Address(SaveInt8), Int8);
    save("integer", Address(SaveInt16), Int16);
    save("int16", Address(SaveInt16), Int16);
    save("int32", Address(SaveInt32), Int32);
    save("real", Address(SaveReal32), Real32);
    save("real32", Address(SaveReal32), Real32);
    save("real64", Address(SaveReal64), Real64);
    // Here the fourth Int16 is not a value but the key k4.
    Register("_#get_unique_algoblock_num#_", Address(GetUnique), keys(Int16), {Int16});
    Register("_#convert_algoblock_num_to_unique_algoblock_num#_", Address(ConvertUnique), {Int16, Int16}, {Int16});
}

void BuiltinFunctionRegistry::Register(const std::string& name, void* callback,
                                       std::vector<std::uint32_t> parameterCodes,
                                       std::vector<std::uint32_t> resultCodes) {
    // The first registration of a name stays: a later one with the same name is dropped without
    // notice, so a built-in entered by the constructor cannot be replaced this way.
    entries_.try_emplace(name, Entry{name, std::move(parameterCodes), std::move(resultCodes), callback});
}

const BuiltinFunctionRegistry::Entry* BuiltinFunctionRegistry::Find(const std::string& name) const {
    // The map is ordered by exact bytes, which does not fit a comparison that ignores case, so the
    // entries are scanned one by one. If names differ only in case, the first in map order is
    // returned.
    if (ignoreCase_) {
        for (const auto& [key, entry] : entries_) {
            if (win::lstrcmpiA(key, name) == 0) {
                return &entry;
            }
        }
        return nullptr;
    }
    const auto found = entries_.find(name);
    // The pointer refers into the map and stays valid when further names are registered, because
    // map nodes do not move.
    return found == entries_.end() ? nullptr : &found->second;
}

} // namespace interpreter
