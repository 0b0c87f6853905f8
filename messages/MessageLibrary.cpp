/*
 * Turns the message calls of a program into finished texts and writes each one to the journal. The
 * public message calls differ only in how they build the text; all end in Write, which also feeds
 * the rolling callback when one is set. Code page, callback and event source are shared state of
 * the single instance, so Init has to run before program texts are read.
 */
#include "messages/MessageLibrary.h"

#include "common/DbVarKind.h"
#include "common/RtsCode.h"
#include "common/VLServerDB.h"
#include "messages/MessageText.h"
#include "platform/win/CodePage.h"

namespace messages {

MessageLibrary& MessageLibrary::Instance() {
    static MessageLibrary library;
    return library;
}

// A null target selects ANSI, as does every run-time system other than the controller.
void MessageLibrary::Init(const VLModuleTarget* target) {
    codePage_ =
        target != nullptr && target->m_rts == common::ControllerRts ? ProgramCodePage::Oem : ProgramCodePage::Ansi;
}

// Closing the event source also drops the controller dictionaries, so a later look-up turns to the
// server unless InitRolling supplies a journal again.
void MessageLibrary::Done() {
    rolling_ = nullptr;
    events_.Close();
}

void MessageLibrary::InitRolling(VLRollingCallback callback, const common::EventJournal* journal) {
    rolling_ = callback;
    // A journal without dictionaries still switches the source to controller mode: look-ups then
    // find nothing and the fallback text is written.
    if (journal != nullptr) {
        events_.UseControllerDictionaries(journal->Dictionaries());
    }
}

// Values left over after the last conversion are appended: "T=%d" with 5 and 7 gives "T=5 7".
void MessageLibrary::Message(const void* format, const VLArgumentList* values) {
    Write(FormatMessageText(ReadProgramText(format, codePage_), ReadArgumentValues(values, codePage_)));
}

void MessageLibrary::Message2(std::int32_t dictionary, std::int32_t event, std::int32_t kind, std::int32_t number,
                              const VLArgumentList* values) {
    Write(EventText(dictionary, event, VariableName(kind, number), values));
}

void MessageLibrary::Message3(std::int32_t dictionary, std::int32_t event, const void* variable,
                              const VLArgumentList* values) {
    Write(EventText(dictionary, event, ReadProgramText(variable, codePage_), values));
}

void MessageLibrary::Kvit(std::int32_t kind, std::int32_t number) {
    const std::string variable = VariableName(kind, number);
    Write(variable.empty() ? "Квитирование" : "Квитирование " + variable);
}

std::string MessageLibrary::VariableName(std::int32_t kind, std::int32_t number) {
    if (kind == 0) {
        return {};
    }
    if (const common::MessageVariableKind* found = common::FindMessageVariableKind(kind)) {
        return found->name + std::to_string(number);
    }
    return "вид " + std::to_string(kind) + " номер " + std::to_string(number);
}

std::string MessageLibrary::EventText(std::int32_t dictionary, std::int32_t event, const std::string& variable,
                                      const VLArgumentList* values) {
    const std::vector<MessageValue> read = ReadArgumentValues(values, codePage_);
    const std::optional<std::string> text = events_.FindText(dictionary, event);
    // Without a dictionary text the numbers stand in: event 7 of dictionary 2 with value 5 gives
    // "Событие 7 словаря 2: 5".
    const std::string body = text ? FormatMessageText(*text, read) : EventFallbackText(dictionary, event, read);
    return variable.empty() ? body : variable + ": " + body;
}

void MessageLibrary::Write(const std::string& text) {
    common::VLServerDB::WriteJournalMessage(text);
    if (rolling_ != nullptr) {
        // The pointer handed to the callback is valid only during the call.
        const std::string ansi = win::Utf8ToAnsi(text);
        rolling_(ansi.c_str());
    }
}

} // namespace messages
