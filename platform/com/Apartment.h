#pragma once
// COM initialisation of a thread. Nothing here depends on it: the calls only count, per thread,
// so that code written for the apartment rules keeps its pairs balanced.

#include "platform/com/HResult.h"
#include "platform/com/Types.h"

inline constexpr DWORD COINIT_MULTITHREADED = 0x0;
inline constexpr DWORD COINIT_APARTMENTTHREADED = 0x2;

// S_OK on the thread's first call, S_FALSE on the next ones.
HRESULT CoInitialize(void* reserved);
HRESULT CoInitializeEx(void* reserved, DWORD flags);
// Balances one initialisation; extra calls are harmless.
void CoUninitialize();
