/*
 * Reads the steady clock once per call, so no time between calls is lost or counted twice.
 */
#include "engine/loop/clock.h"

namespace engine {

double RealClock::advance() {
    auto now = std::chrono::steady_clock::now();
    double seconds = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return seconds;
}

}  // namespace engine
