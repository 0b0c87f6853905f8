/*
 * Opens the event dictionaries and databases of the server and the controller on demand and hands
 * out plain pointers to objects that stay owned here. The four getters go through Obtain, which
 * returns the kept instance or calls the getter's own opening function, and turns a standard
 * exception into null. A changed controller folder only sets reload flags; the rebuilding waits
 * for the next getter call, so a controller pointer obtained before that call must not be used
 * after it.
 */
#include "callscope/MessageCallSources.h"

#include "platform/win/AnsiCompare.h"

namespace callscope {

MessageCallSources::~MessageCallSources() {
    serverDictionaries_.instance.reset();
    controllerDictionaries_.instance.reset();
    serverDb_.instance.reset();
    controllerDb_.instance.reset();
}

void MessageCallSources::SetControllerDbPath(const std::string& folder) {
    if (win::lstrcmpiA(folder, folder_) != 0) {
        controllerDictionaries_.reload = true;
        controllerDb_.reload = true;
    }
    folder_ = folder;
}

template <class Source, class Open> Source* MessageCallSources::Obtain(Slot<Source>& slot, Open open) {
    // The reload request is used up before the failed check, so naming another folder cannot
    // revive a failed slot.
    const bool reload = slot.reload;
    slot.reload = false;
    if (slot.failed) {
        return nullptr;
    }
    if (slot.instance && !reload) {
        return slot.instance.get();
    }
    try {
        // The old instance moves into open: the controller database is cleared and reused, while
        // the other three are built anew.
        slot.instance = open(std::move(slot.instance));
    } catch (const std::exception&) {
        slot.instance.reset();
        slot.failed = true;
    }
    return slot.instance.get();
}

common::EventsDictHlp* MessageCallSources::GetServerDictionaries() {
    return Obtain(serverDictionaries_, [](std::unique_ptr<common::EventsDictHlp>) {
        return std::make_unique<common::EventsDictHlp>(ClientName, ServerName);
    });
}

common::CntrEventDictHlp* MessageCallSources::GetControllerDictionaries() {
    return Obtain(controllerDictionaries_, [this](std::unique_ptr<common::CntrEventDictHlp> previous) {
        // The previous dictionaries go before the new ones are read, and stay gone when the reading fails.
        previous.reset();
        return std::make_unique<common::CntrEventDictHlp>(folder_);
    });
}

common::VLServerDB* MessageCallSources::GetServerDb() {
    return Obtain(serverDb_, [](std::unique_ptr<common::VLServerDB>) {
        auto database = std::make_unique<common::VLServerDB>();
        database->Open(ClientName, ServerName);
        return database;
    });
}

common::VLControllerDB* MessageCallSources::GetControllerDb() {
    return Obtain(controllerDb_, [this](std::unique_ptr<common::VLControllerDB> database) {
        if (database) {
            database->Clear();
        } else {
            database = std::make_unique<common::VLControllerDB>();
        }
        database->ReadFiles(folder_);
        return database;
    });
}

} // namespace callscope
