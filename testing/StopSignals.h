#pragma once
// SIGINT, SIGTERM and SIGHUP for a peer program that serves until it is interrupted, terminated or its terminal
// goes: held back from every thread started after construction, so that only Wait receives them and the program
// ends through its own destructors.

#include <csignal>

namespace testing_peers {

class StopSignals {
public:
    StopSignals() {
        sigemptyset(&signals_);
        sigaddset(&signals_, SIGINT);
        sigaddset(&signals_, SIGTERM);
        sigaddset(&signals_, SIGHUP);
        pthread_sigmask(SIG_BLOCK, &signals_, nullptr);
    }

    void Wait() const {
        int received = 0;
        sigwait(&signals_, &received);
    }

private:
    sigset_t signals_;
};

} // namespace testing_peers
