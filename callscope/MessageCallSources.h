#pragma once
// The four sources the message-call checks consult: the event dictionaries and the system database of the SCADA
// server (over DDE) and of the controller (the controller-database folder). Each is opened on first use and kept;
// the controller sources are rebuilt on their next use after the folder changed. A source whose opening failed
// stays unavailable for the life of the object, whatever happens afterwards, so one translation asks a missing
// server or a broken folder once. None of the getters throws: an unavailable source is null.

#include "common/CntrEventDictHlp.h"
#include "common/EventsDictHlp.h"
#include "common/VLControllerDB.h"
#include "common/VLServerDB.h"

#include <memory>
#include <string>

namespace callscope {

class MessageCallSources {
public:
    static constexpr const char* ClientName = "CMsg2Msg3KvitAnalyzer";
    static constexpr const char* ServerName = "ZOZ";

    MessageCallSources() = default;
    // Closes the sources in the order: server dictionaries, controller dictionaries, server database, controller
    // database.
    ~MessageCallSources();
    MessageCallSources(const MessageCallSources&) = delete;
    MessageCallSources& operator=(const MessageCallSources&) = delete;

    // The controller-database folder, used as given. Another folder (letter case aside) marks both controller
    // sources for rebuilding.
    void SetControllerDbPath(const std::string& folder);
    const std::string& ControllerDbPath() const { return folder_; }

    common::EventsDictHlp* GetServerDictionaries();
    common::CntrEventDictHlp* GetControllerDictionaries();
    common::VLServerDB* GetServerDb();
    common::VLControllerDB* GetControllerDb();

private:
    template <class Source> struct Slot {
        std::unique_ptr<Source> instance;
        bool failed = false;
        bool reload = false;
    };

    // Builds the slot's instance with `open` unless it failed before; any failure marks it failed for good.
    template <class Source, class Open> Source* Obtain(Slot<Source>& slot, Open open);

    std::string folder_;
    Slot<common::EventsDictHlp> serverDictionaries_;
    Slot<common::CntrEventDictHlp> controllerDictionaries_;
    Slot<common::VLServerDB> serverDb_;
    Slot<common::VLControllerDB> controllerDb_;
};

} // namespace callscope
