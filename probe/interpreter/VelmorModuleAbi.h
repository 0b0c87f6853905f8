/* What a function-library implementation module shares with the interpreter that calls it. Plain C, so that a
 * module can be written in C or C++.
 *
 * A library function is a plain C function returning a 32-bit status that the interpreter ignores. Its
 * parameters are, in this order: the input values in the reverse order of the call's input list, the
 * variable-input list (only when the call has one), the addresses of the outputs in the reverse order of the
 * call's output list, then the variable-output list (only when the call has one). An input is passed by type:
 * Цел16, Цел32, Цел8 and Лог as a 32-bit signed integer (sign-extended), Вещ32 as a float, Вещ64 as a double,
 * a text as the address of its storage (u32 capacity, u32 length, the text, zero-terminated).
 *
 * Values in a program's data area are aligned to 2 bytes only: a module reads and writes them with memcpy.
 *
 * A variable list is the address of a VLArgumentList: its pairs, in list order, name each element's VARTYPE
 * and the address of its value. */
#ifndef VELMOR_MODULE_ABI_H
#define VELMOR_MODULE_ABI_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct VLArgumentPair {
    uint32_t vartype;
    void* address;
} VLArgumentPair;

typedef struct VLArgumentList {
    uint32_t count;
    const VLArgumentPair* pairs;
} VLArgumentList;

/* The argument of "Init": the target of the debugger (u16 run-time-system code, u16 system code, u32 version). */
typedef struct VLModuleTarget {
    uint16_t m_rts;
    uint16_t m_os;
    uint32_t m_ver;
} VLModuleTarget;

typedef int32_t (*VLRollingCallback)(const char* text);
typedef int32_t (*VLSendVariableCallback)(uint32_t kind, uint32_t number);
typedef int32_t (*VLCallProgramCallback)(int32_t index, int32_t* result);

#ifdef __cplusplus
}
#endif

#endif
