// scada-peer <fixture> [<server name>]: serves the fixture's server database under the name ("ZOZ" by default)
// until interrupted, terminated or hung up. While it serves, the table store finds under the name a copy of its
// tables as they are, removed when it ends.

#include "platform/dde/DdeSocketPath.h"
#include "platform/tablestore/ServedDatabase.h"
#include "testing/ScadaPeer.h"
#include "testing/StopSignals.h"

#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: scada-peer <fixture> [<server name>]\n";
        return 2;
    }
    const std::string serverName = argc == 3 ? argv[2] : "ZOZ";
    // Before the serving thread starts.
    const testing_peers::StopSignals signals;
    try {
        testing_peers::ScadaPeer peer(testing_peers::ScadaPeer::ReadFixture(argv[1]));
        peer.Start(serverName);
        const std::filesystem::path stored = tablestore::ServedDatabasePath(serverName);
        std::error_code error;
        std::filesystem::create_directories(stored.parent_path(), error);
        if (!peer.KeepTableStore(stored.string())) {
            std::cerr << "scada-peer: cannot write " << stored.string() << '\n';
            return 1;
        }
        std::cout << "serving " << serverName << " at " << dde::DdeSocketPath(serverName) << std::endl;
        signals.Wait();
    } catch (const std::exception& e) {
        std::cerr << "scada-peer: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
