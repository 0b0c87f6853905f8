#include "platform/ui/MessageService.h"

#include <iostream>

namespace ui {

namespace {

MessageService* current = nullptr;
MessageService* fallback = nullptr;

} // namespace

NameReplaceAnswer MessageService::AskNameReplace(const std::string&, const std::string&, const std::string& proposal) {
    return {NameReplaceChoice::Cancel, proposal};
}

NameReplaceAnswer ScriptedMessageService::AskNameReplace(const std::string& name, const std::string& location,
                                                         const std::string& proposal) {
    // The question is recorded before an answer is looked for, so it is listed even when the
    // script has run out.
    nameReplaceAsked.push_back({name, location, proposal});
    if (nameReplaceAnswers.empty()) {
        return {NameReplaceChoice::Cancel, proposal};
    }
    NameReplaceAnswer answer = nameReplaceAnswers.front();
    nameReplaceAnswers.pop_front();
    return answer;
}

MessageAnswer ScriptedMessageService::Show(const std::string& text, const std::string& caption, MessageIcon icon,
                                           MessageButtons) {
    shown.push_back({text, caption, icon});
    // A script that has run out answers Ok here, whichever buttons were offered, but Cancel in
    // AskNameReplace.
    if (answers.empty()) {
        return MessageAnswer::Ok;
    }
    const MessageAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

MessageAnswer UnattendedMessageService::Show(const std::string& text, const std::string& caption, MessageIcon,
                                             MessageButtons buttons) {
    std::cerr << caption << ": " << text << std::endl;
    // With nobody to ask, the answer is the one that declines: Cancel where it is offered, else
    // No, and Ok only for a box with no other button.
    switch (buttons) {
    case MessageButtons::OkCancel:
    case MessageButtons::YesNoCancel:
        return MessageAnswer::Cancel;
    case MessageButtons::YesNo:
        return MessageAnswer::No;
    case MessageButtons::Ok:
        break;
    }
    return MessageAnswer::Ok;
}

MessageService& GetMessageService() {
    static UnattendedMessageService unattended;
    if (current != nullptr) {
        return *current;
    }
    return fallback != nullptr ? *fallback : unattended;
}

void SetMessageService(MessageService* service) {
    current = service;
}

void SetDefaultMessageService(MessageService* service) {
    fallback = service;
}

} // namespace ui
