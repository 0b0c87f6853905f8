/*
 * Turns SIGTERM into an ordinary call on the Qt event loop: the signal handler writes a byte to a
 * pipe, and a notifier on the other end drains it and calls the given function. The pipe is made
 * before the handler is installed, so the handler finds an open descriptor.
 */
#include "platform/ui/CloseRequest.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace ui {

namespace {

// The signal handler may only write to a descriptor; the event loop reads the other end.
int requestPipe[2] = {-1, -1};

void OnTerminate(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(requestPipe[1], &byte, 1);
}

} // namespace

void HandleCloseRequests(std::function<void()> close) {
    if (pipe2(requestPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        // Without a pipe SIGTERM keeps the action it had.
        return;
    }
    auto* notifier = new QSocketNotifier(requestPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [close = std::move(close)] {
        char byte = 0;
        // Empties the pipe first, so signals that arrived together lead to one call; the loop ends
        // because a non-blocking read fails on an empty pipe.
        while (read(requestPipe[0], &byte, 1) == 1) {
        }
        close();
    });
    struct sigaction action {};
    action.sa_handler = OnTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
}

} // namespace ui
