#pragma once
// Where the message functions find the texts of events: the SCADA server's event dictionaries over DDE on a
// workstation, the emulated controller's ".dic" dictionaries on a controller. The server is asked once; when it
// does not answer, it is asked again only after a pause, so that a missing server never holds up a program's cycle
// for more than one attempt in that pause.

#include "common/CntrEventDictHlp.h"
#include "common/EventsDictHlp.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace messages {

class EventTextSource {
public:
    // The DDE client site under which the dictionaries are read, and the server that holds them.
    static constexpr const char* ClientName = "VelmorMessages";
    static constexpr const char* ServerName = "ZOZ";
    static constexpr std::chrono::seconds RetryPause{60};

    // The controller's dictionaries (not owned; null when its folder has none) replace the server's.
    void UseControllerDictionaries(const common::CntrEventDictHlp* dictionaries);
    // Closes the server's site; the next look-up opens it again.
    void Close();

    // The event's text in UTF-8, or nothing when the dictionaries, the dictionary or the event are not there.
    std::optional<std::string> FindText(std::int32_t dictionary, std::int32_t event);

private:
    common::EventsDictHlp* ServerDictionaries();

    bool controller_ = false;
    const common::CntrEventDictHlp* controllerDictionaries_ = nullptr;
    std::unique_ptr<common::EventsDictHlp> serverDictionaries_;
    std::optional<std::chrono::steady_clock::time_point> lastFailure_;
};

} // namespace messages
