// A function-library implementation module for tests: it exports every service entry the debugger calls and
// functions over every argument type and both variable lists, and keeps a trace of what it received, which
// tests read through TestLibraryTrace.

#include "probe/interpreter/VelmorModuleAbi.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

std::string trace;

void Note(const std::string& text) {
    trace += text + ";";
}

// Values in a program's data area are aligned to 2 bytes only.
template <class T> T Load(const void* address) {
    T value;
    std::memcpy(&value, address, sizeof value);
    return value;
}

template <class T> void Store(void* address, T value) {
    std::memcpy(address, &value, sizeof value);
}

std::string Number(double value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

double ValueOf(const VLArgumentPair& pair) {
    switch (pair.vartype) {
    case 2:
        return Load<int16_t>(pair.address);
    case 3:
        return Load<int32_t>(pair.address);
    case 4:
        return Load<float>(pair.address);
    case 5:
        return Load<double>(pair.address);
    case 11:
    case 16:
        return Load<int8_t>(pair.address);
    default:
        return 0;
    }
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) const char* TestLibraryTrace() {
    return trace.c_str();
}
__attribute__((visibility("default"))) void TestLibraryReset() {
    trace.clear();
}

__attribute__((visibility("default"))) int32_t Init(const VLModuleTarget* target) {
    Note("Init " + std::to_string(target->m_rts) + "," + std::to_string(target->m_os) + "," +
         std::to_string(target->m_ver));
    return 1;
}
__attribute__((visibility("default"))) int32_t Done() {
    Note("Done");
    return 1;
}
__attribute__((visibility("default"))) int32_t InitRolling(VLRollingCallback callback, void* journal) {
    Note(std::string("InitRolling ") + (callback != nullptr ? "callback" : "none") +
         (journal != nullptr ? " journal" : " no journal"));
    return 1;
}
__attribute__((visibility("default"))) int32_t InitSendVariable(VLSendVariableCallback callback) {
    Note(std::string("InitSendVariable ") + (callback != nullptr ? "callback" : "none"));
    return 1;
}
__attribute__((visibility("default"))) int32_t InitDB_VA(uint32_t count, void*, void*, void*, float*, uint16_t*) {
    Note("InitDB_VA " + std::to_string(count));
    return 1;
}
__attribute__((visibility("default"))) int32_t InitDB_AV(uint32_t count, void*, void*, void*) {
    Note("InitDB_AV " + std::to_string(count));
    return 1;
}
__attribute__((visibility("default"))) int32_t InitDB_VD(uint32_t count, void*, void*, void*, const char*) {
    Note("InitDB_VD " + std::to_string(count));
    return 1;
}
__attribute__((visibility("default"))) int32_t InitDB_DV(uint32_t count, void*, void*, void*, const char*) {
    Note("InitDB_DV " + std::to_string(count));
    return 1;
}
__attribute__((visibility("default"))) int32_t InitDB_HE(uint32_t count, void*, void*, void*) {
    Note("InitDB_HE " + std::to_string(count));
    return 1;
}
__attribute__((visibility("default"))) int32_t InitCall(VLCallProgramCallback callback) {
    Note(std::string("InitCall ") + (callback != nullptr ? "callback" : "none"));
    return 1;
}

// Called with the input list (a, b) and the output list (r): receives b first, then a, then the address of r.
__attribute__((visibility("default"))) int32_t TestCombine(int32_t first, int32_t second, int32_t* result) {
    Store(result, first * 1000 + second);
    return 1;
}

// Outputs listed as (Цел16, Цел32, Вещ32, Вещ64): notes which of their addresses are aligned for their type, as a
// module that stores through them needs, and stores 1 into each.
__attribute__((visibility("default"))) int32_t TestAlignment(int16_t* int16, int32_t* int32, float* real32,
                                                             double* real64) {
    const auto aligned = [](const auto* address) {
        return reinterpret_cast<std::uintptr_t>(address) % alignof(decltype(*address)) == 0 ? "1" : "0";
    };
    Note(std::string("Alignment ") + aligned(int16) + aligned(int32) + aligned(real32) + aligned(real64));
    Store(int16, static_cast<int16_t>(1));
    Store(int32, static_cast<int32_t>(1));
    Store(real32, 1.0f);
    Store(real64, 1.0);
    return 1;
}

// Inputs listed as (Цел16, Цел32, Лог, Цел8, Стр, Вещ32, Вещ64) and outputs as (Вещ64, Вещ32, Цел32, Цел16, Лог,
// Цел8): each output receives the input of its type, the text's length going to the Цел32.
__attribute__((visibility("default"))) int32_t TestAllTypes(double real64, float real32, const uint8_t* text,
                                                            int32_t int8, int32_t logical, int32_t int32, int32_t int16,
                                                            int8_t* outInt8, uint8_t* outLogical, int16_t* outInt16,
                                                            int32_t* outInt32, float* outReal32, double* outReal64) {
    uint32_t length = 0;
    std::memcpy(&length, text + 4, 4);
    Note("AllTypes " + Number(real64) + " " + Number(real32) + " " +
         std::string(reinterpret_cast<const char*>(text + 8), length) + " " + std::to_string(int8) + " " +
         std::to_string(logical) + " " + std::to_string(int32) + " " + std::to_string(int16));
    Store(outInt8, static_cast<int8_t>(int8));
    Store(outLogical, static_cast<uint8_t>(logical));
    Store(outInt16, static_cast<int16_t>(int16));
    Store(outInt32, static_cast<int32_t>(length));
    Store(outReal32, real32);
    Store(outReal64, real64);
    return 1;
}

// Both variable lists: the sum of the variable inputs goes to every variable output, in its own type.
__attribute__((visibility("default"))) int32_t TestSum(const VLArgumentList* inputs, VLArgumentList* outputs) {
    double sum = 0;
    for (uint32_t i = 0; i < inputs->count; ++i) {
        sum += ValueOf(inputs->pairs[i]);
    }
    Note("Sum " + std::to_string(inputs->count) + " in " + std::to_string(outputs->count) + " out");
    for (uint32_t i = 0; i < outputs->count; ++i) {
        const VLArgumentPair& pair = outputs->pairs[i];
        switch (pair.vartype) {
        case 2:
            Store(pair.address, static_cast<int16_t>(sum));
            break;
        case 3:
            Store(pair.address, static_cast<int32_t>(sum));
            break;
        case 5:
            Store(pair.address, sum);
            break;
        default:
            break;
        }
    }
    return 1;
}
}
