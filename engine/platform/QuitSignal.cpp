// The handler only stores the signal's number (async-signal-safe); SA_RESETHAND gives the default action
// back, so a second signal is not caught.
#include "engine/platform/QuitSignal.h"

#include <atomic>
#include <csignal>

namespace Norix {

namespace {

std::atomic<int> received{0};

void HandleQuitSignal(int signal) {
    received.store(signal);
}

void Take(int signal) {
    struct sigaction action {};
    action.sa_handler = HandleQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(signal, &action, nullptr);
}

}  // namespace

void QuitSignal::Install() {
    received.store(0);
    Take(SIGINT);
    Take(SIGTERM);
}

bool QuitSignal::Requested() {
    return received.load() != 0;
}

int QuitSignal::Number() {
    return received.load();
}

int QuitSignal::ExitStatus() {
    const int signal = Number();
    return signal == 0 ? 0 : 128 + signal;
}

}  // namespace Norix
