#include "engine/app/quit_signals.h"

#include <array>
#include <csignal>

namespace eng {
namespace {

constexpr std::array<int, 3> SIGNALS = {SIGTERM, SIGINT, SIGHUP};

// Written by the handler, so a lock-free flag and nothing else.
volatile std::sig_atomic_t received_signal = 0;
std::array<struct sigaction, SIGNALS.size()> previous{};

void on_signal(int signal) {
    received_signal = signal;
}

}  // namespace

void QuitSignals::install() {
    received_signal = 0;
    struct sigaction action {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    // One shot: a run stuck on its way out still dies on the next signal.
    action.sa_flags = SA_RESETHAND;
    for (size_t i = 0; i < SIGNALS.size(); ++i) sigaction(SIGNALS[i], &action, &previous[i]);
}

void QuitSignals::restore() {
    for (size_t i = 0; i < SIGNALS.size(); ++i) sigaction(SIGNALS[i], &previous[i], nullptr);
}

int QuitSignals::received() {
    return received_signal;
}

}  // namespace eng
