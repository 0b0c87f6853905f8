#include "messages/EventTextSource.h"

#include "platform/win/CodePage.h"

namespace messages {

void EventTextSource::UseControllerDictionaries(const common::CntrEventDictHlp* dictionaries) {
    controller_ = true;
    controllerDictionaries_ = dictionaries;
}

void EventTextSource::Close() {
    controller_ = false;
    controllerDictionaries_ = nullptr;
    serverDictionaries_.reset();
    lastFailure_.reset();
}

common::EventsDictHlp* EventTextSource::ServerDictionaries() {
    if (serverDictionaries_) {
        return serverDictionaries_.get();
    }
    const auto now = std::chrono::steady_clock::now();
    if (lastFailure_ && now - *lastFailure_ < RetryPause) {
        return nullptr;
    }
    try {
        serverDictionaries_ = std::make_unique<common::EventsDictHlp>(ClientName, ServerName);
        lastFailure_.reset();
    } catch (const std::exception&) {
        lastFailure_ = now;
    }
    return serverDictionaries_.get();
}

std::optional<std::string> EventTextSource::FindText(std::int32_t dictionary, std::int32_t event) {
    // Dictionaries and events are numbered from 0 up; a negative number names none.
    if (dictionary < 0 || event < 0) {
        return std::nullopt;
    }
    try {
        if (controller_) {
            if (controllerDictionaries_ == nullptr) {
                return std::nullopt;
            }
            const auto found = controllerDictionaries_->FindDictionary(static_cast<std::uint32_t>(dictionary))
                                   .FindEvent(static_cast<std::uint32_t>(event));
            return win::OemToUtf8(common::CntrEventDictHlp::Dictionary::Text(found));
        }
        common::EventsDictHlp* dictionaries = ServerDictionaries();
        if (dictionaries == nullptr) {
            return std::nullopt;
        }
        return dictionaries->FindDictionary(static_cast<unsigned>(dictionary))
            .FindEvent(static_cast<unsigned>(event))
            .text;
    } catch (const common::NumberedError&) {
        // No such dictionary or event: the caller writes the text of the numbers instead.
    } catch (const common::TamoDDEHlp::Error&) {
        // The server stopped answering while the events of a dictionary were read: ask it again after the pause.
        serverDictionaries_.reset();
        lastFailure_ = std::chrono::steady_clock::now();
    }
    return std::nullopt;
}

} // namespace messages
