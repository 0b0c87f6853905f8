#pragma once
// The example project's sources for the analyser's tests: its controller-database folder "База" and its SCADA
// server, which hold the same event dictionaries and variables:
//   dictionary 1: 5 "Насос %d включен", 6 "Уровень %5.1f м, режим %s", 7 "Бак заполнен на 100%% за %d мин",
//                 8 "Норма", 70000 "Событие %d из дальнего диапазона";
//   dictionary 40000: 40001 "Давление %g атм";
//   variables: ВА 1-3, АВ 1, ВД 1-2, ДВ 1-4, РВ 1-2.
// The server is served in a private home for the life of the object.

#include "testing/ScadaPeer.h"
#include "testing/TemporaryFolder.h"

#include <memory>
#include <string>

namespace callscope::testing {

inline std::string ExampleFolder() {
    return std::string(EXAMPLES_DIR) + "/messages";
}

inline std::string ControllerDbFolder() {
    return ExampleFolder() + "/База";
}

class MessageSources {
public:
    void StartServer() {
        server_ = std::make_unique<testing_peers::ScadaPeer>(
            testing_peers::ScadaPeer::ReadFixture(ExampleFolder() + "/zoz.txt"));
        server_->Start();
    }
    testing_peers::ScadaPeer& Server() { return *server_; }
    const testing_peers::TemporaryHome& Home() const { return home_; }

private:
    testing_peers::TemporaryHome home_;
    std::unique_ptr<testing_peers::ScadaPeer> server_;
};

} // namespace callscope::testing
