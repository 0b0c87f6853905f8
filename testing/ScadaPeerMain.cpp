// scada-peer <fixture> [<server name>]: serves the fixture's server database under the name ("ZOZ" by default)
// until interrupted or terminated.

#include "platform/dde/DdeSocketPath.h"
#include "testing/ScadaPeer.h"

#include <csignal>
#include <iostream>

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: scada-peer <fixture> [<server name>]\n";
        return 2;
    }
    const std::string serverName = argc == 3 ? argv[2] : "ZOZ";
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Blocked before the serving thread starts, so that only sigwait below receives them.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    try {
        ScadaPeer peer(ScadaPeer::ReadFixture(argv[1]));
        peer.Start(serverName);
        std::cout << "serving " << serverName << " at " << DdeSocketPath(serverName) << std::endl;
        int received = 0;
        sigwait(&signals, &received);
    } catch (const std::exception& e) {
        std::cerr << "scada-peer: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
