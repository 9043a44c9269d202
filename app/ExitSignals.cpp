#include "app/ExitSignals.h"

#include <csignal>
#include <initializer_list>

#include <signal.h>

namespace grim {

namespace {

volatile std::sig_atomic_t receivedSignal = 0;

void onStopSignal(int sig) {
    if (receivedSignal != 0) {
        // Asked twice: the first request is still being served (a save that hangs, say), so stop now.
        std::signal(sig, SIG_DFL);
        std::raise(sig);
        return;
    }
    receivedSignal = sig;
}

} // namespace

void ExitSignals::install() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT})
        sigaction(sig, &action, nullptr);
}

int ExitSignals::received() {
    return receivedSignal;
}

int ExitSignals::exitStatus() {
    return 128 + receivedSignal;
}

} // namespace grim
