/*
 * Turns SIGTERM into an ordinary quit of the Qt event loop. The handler writes a byte to one end
 * of a socket pair, and a notifier on the other end calls quit outside signal context.
 */
#include "termination.h"

#ifndef _WIN32
#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace morvela::platform {

#ifdef _WIN32

void QuitOnTermination() {}

#else

namespace {

// A signal handler may only write to a descriptor: the event loop reads the other end.
int terminationPipe[2] = {-1, -1};

void OnTermination(int /*signal*/) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(terminationPipe[0], &byte, 1);
}

} // namespace

void QuitOnTermination() {
    // A second call changes nothing, and if no pair can be made SIGTERM keeps its earlier effect.
    if (terminationPipe[0] != -1 ||
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, terminationPipe) != 0) {
        return;
    }
    auto* notifier = new QSocketNotifier(terminationPipe[1], QSocketNotifier::Read,
                                         QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier] {
        notifier->setEnabled(false);
        char byte = 0;
        [[maybe_unused]] const auto read = ::read(terminationPipe[1], &byte, 1);
        QCoreApplication::quit();
    });
    // The handler goes in last, so that a reader is already waiting for its byte.
    struct sigaction action {};
    action.sa_handler = OnTermination;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

#endif

} // namespace morvela::platform
