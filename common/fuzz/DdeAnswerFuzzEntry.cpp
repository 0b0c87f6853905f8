// libFuzzer entry over what a SCADA server answers over DDE: a site served in this process answers every request
// item from the input, and the event dictionaries (first byte even) or the server database (odd) read what it
// answers. Each answered item takes a status byte (0: a 16-bit length and that much data follow); once the input
// is used up every item is refused, as a server without the rows would.

#include "common/EventsDictHlp.h"
#include "common/VLServerDB.h"
#include "platform/dde/DdeServerSite.h"
#include "platform/dde/TamoLink.h"
#include "testing/TemporaryFolder.h"
#include "testing/fuzz/FuzzInput.h"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

namespace {

constexpr const char* ServerName = "FUZ";

class FuzzServer {
public:
    FuzzServer() {
        site_ = std::make_unique<dde::DdeServerSite>(
            ServerName, [this](dde::DdeBuffer answer, dde::DdeConstBuffer request) { return Answer(answer, request); });
    }

    void Feed(testing_peers::FuzzInput* input) {
        const std::lock_guard lock(mutex_);
        input_ = input;
    }

private:
    int Answer(dde::DdeBuffer answer, dde::DdeConstBuffer request) {
        const std::lock_guard lock(mutex_);
        dde::ConstructReq(answer);
        dde::DdeBlock block(request);
        while (const auto item = block.Next()) {
            const auto status = input_ == nullptr || input_->Empty() ? 1 : input_->Number<std::uint8_t>();
            int added = 0;
            if (status == 0) {
                const auto data = input_->Take(input_->Number<std::uint16_t>());
                added = dde::AddRequest(answer, item->word1, item->command, 0, static_cast<std::uint32_t>(data.size()),
                                        data.data());
            } else {
                added = dde::AddRequest(answer, item->word1, item->command, status, 0, nullptr);
            }
            if (added == 0) {
                break;
            }
        }
        return 1;
    }

    testing_peers::TemporaryHome home_;
    std::mutex mutex_;
    testing_peers::FuzzInput* input_ = nullptr;
    std::unique_ptr<dde::DdeServerSite> site_;
};

void ReadDictionaries() {
    common::EventsDictHlp dictionaries("VEZ", ServerName);
    for (unsigned i = 0; i < dictionaries.GetDictionaryCount() && i < 4; ++i) {
        dictionaries.SelectDictionary(static_cast<int>(i));
        const common::EventsDictHlp::Dictionary& dictionary = dictionaries.GetDictionary(static_cast<int>(i));
        for (unsigned e = 0; e < dictionary.GetEventCount(); ++e) {
            dictionary.GetEvent(static_cast<int>(e));
        }
    }
}

void ReadServerDatabase() {
    common::VLServerDB database;
    database.Open("VLCompiler", ServerName);
    std::uint16_t major = 0, minor = 0, release = 0, build = 0;
    database.GetServerVersion(major, minor, release, build);
    for (const common::DbVarKind kind :
         {common::DbVarAnalogInput, common::DbVarDiscreteInput, common::DbVarDiscreteOutput, common::DbVarAnalogOutput,
          common::DbVarManualInput}) {
        for (std::uint32_t number = 1; number <= 2; ++number) {
            if (database.Exists(kind, number) == 1) {
                database.GetRecord(kind, number);
                database.GetFieldOffset(kind, common::VLServerDB::ValueFieldId(kind));
            }
        }
    }
    database.Refresh();
    database.Commit(1, nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzServer server;
    testing_peers::FuzzInput input(data, size);
    const bool dictionaries = input.Number<std::uint8_t>() % 2 == 0;
    server.Feed(&input);
    try {
        if (dictionaries) {
            ReadDictionaries();
        } else {
            ReadServerDatabase();
        }
    } catch (const std::exception&) {
    }
    server.Feed(nullptr);
    return 0;
}
