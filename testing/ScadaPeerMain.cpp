// scada-peer <fixture> [<server name>]: serves the fixture's server database under the name ("ZOZ" by default)
// until interrupted or terminated.

#include "platform/dde/DdeSocketPath.h"
#include "testing/ScadaPeer.h"
#include "testing/StopSignals.h"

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
        std::cout << "serving " << serverName << " at " << dde::DdeSocketPath(serverName) << std::endl;
        signals.Wait();
    } catch (const std::exception& e) {
        std::cerr << "scada-peer: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
