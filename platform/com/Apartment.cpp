/*
 * Keeps a per-thread count of initialisations, ignoring the arguments; a call that finds the count
 * at zero gives S_OK.
 */
#include "platform/com/Apartment.h"

namespace {

thread_local ULONG initialisations = 0;

} // namespace

HRESULT CoInitialize(void* reserved) {
    return CoInitializeEx(reserved, COINIT_APARTMENTTHREADED);
}

HRESULT CoInitializeEx(void*, DWORD) {
    return initialisations++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize() {
    if (initialisations > 0)
        --initialisations;
}
