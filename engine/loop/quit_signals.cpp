// The quit signal handler: it stores the signal's number and nothing else, which
// is all a handler may safely do.
#include "engine/loop/quit_signals.h"

#include <atomic>
#include <initializer_list>

#include <signal.h>

namespace engine {
namespace {

std::atomic<int> receivedSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free flag");

void recordQuitSignal(int number) {
    int none = 0;
    receivedSignal.compare_exchange_strong(none, number);
}

}  // namespace

void installQuitSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = recordQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int number : {SIGINT, SIGTERM}) {
        // A signal the parent set to be ignored stays ignored (a shell does so for SIGINT of background jobs).
        struct sigaction previous {};
        if (::sigaction(number, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
        ::sigaction(number, &action, nullptr);
    }
}

int receivedQuitSignal() { return receivedSignal.load(); }

}  // namespace engine
