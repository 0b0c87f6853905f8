// The implementation module of the system library of message functions: the entries that the debugger and the
// kernel call. The translator writes a call's declared inputs last first and the call instruction passes its
// input list reversed, so the entries receive the inputs in the order of the call, then the list of the values
// that follow them.

#include "messages/MessageLibrary.h"

#include <exception>

#define VELMOR_EXPORT extern "C" __attribute__((visibility("default")))

using messages::MessageLibrary;

namespace {

// Nothing may unwind into the interpreter that called the entry; a message that could not be made is reported by
// the status 0.
template <class Call> int32_t Guarded(Call call) {
    try {
        call(MessageLibrary::Instance());
        return 1;
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace

VELMOR_EXPORT int32_t Init(const VLModuleTarget* target) {
    return Guarded([&](MessageLibrary& library) { library.Init(target); });
}

VELMOR_EXPORT int32_t Done() {
    return Guarded([&](MessageLibrary& library) { library.Done(); });
}

VELMOR_EXPORT int32_t InitRolling(VLRollingCallback callback, void* journal) {
    return Guarded([&](MessageLibrary& library) {
        library.InitRolling(callback, static_cast<const common::EventJournal*>(journal));
    });
}

// Сообщение (Формат, значения...)
VELMOR_EXPORT int32_t Message(const void* format, const VLArgumentList* values) {
    return Guarded([&](MessageLibrary& library) { library.Message(format, values); });
}

// Сообщение2 (Словарь, Событие, ВидПеременной, НомерПеременной, значения...)
VELMOR_EXPORT int32_t Message2(int32_t dictionary, int32_t event, int32_t kind, int32_t number,
                               const VLArgumentList* values) {
    return Guarded([&](MessageLibrary& library) { library.Message2(dictionary, event, kind, number, values); });
}

// Сообщение3 (Словарь, Событие, Переменная, значения...)
VELMOR_EXPORT int32_t Message3(int32_t dictionary, int32_t event, const void* variable, const VLArgumentList* values) {
    return Guarded([&](MessageLibrary& library) { library.Message3(dictionary, event, variable, values); });
}

// Квит (ВидПеременной, НомерПеременной)
VELMOR_EXPORT int32_t Kvit(int32_t kind, int32_t number) {
    return Guarded([&](MessageLibrary& library) { library.Kvit(kind, number); });
}
