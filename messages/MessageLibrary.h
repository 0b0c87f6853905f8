#pragma once
// The system library of message functions: messages by a format, events of the dictionaries for a system variable
// or for a variable named by a text, and acknowledgements, each written as one record of the message journal. In
// the local debugger every text goes to its journal window too. One library serves the host that loaded the module.

#include "common/EventJournal.h"
#include "messages/EventTextSource.h"
#include "messages/MessageValue.h"

#include <cstdint>
#include <string>

namespace messages {

class MessageLibrary {
public:
    static MessageLibrary& Instance();

    // The host's run-time-system code decides the code page of the program's texts (3: a controller).
    void Init(const VLModuleTarget* target);
    void Done();
    // The debugger's journal window and, on an emulated controller, its event journal with the dictionaries.
    void InitRolling(VLRollingCallback callback, const common::EventJournal* journal);

    void Message(const void* format, const VLArgumentList* values);
    void Message2(std::int32_t dictionary, std::int32_t event, std::int32_t kind, std::int32_t number,
                  const VLArgumentList* values);
    void Message3(std::int32_t dictionary, std::int32_t event, const void* variable, const VLArgumentList* values);
    void Kvit(std::int32_t kind, std::int32_t number);

    // "ва15" for kind 1 and number 15; empty for kind 0 (no variable); "вид 5 номер 15" for a kind that is none.
    static std::string VariableName(std::int32_t kind, std::int32_t number);

private:
    // The event's text filled with the values, after the variable's name and ": " when one is given.
    std::string EventText(std::int32_t dictionary, std::int32_t event, const std::string& variable,
                          const VLArgumentList* values);
    void Write(const std::string& text);

    ProgramCodePage codePage_ = ProgramCodePage::Ansi;
    VLRollingCallback rolling_ = nullptr;
    EventTextSource events_;
};

} // namespace messages
