#include "engine/base/cores.h"

#if defined(__linux__)
#include <sched.h>
#endif

#include <algorithm>
#include <thread>

namespace engine {

int machineCores() { return static_cast<int>(std::max(1U, std::thread::hardware_concurrency())); }

int usableCores() {
#if defined(__linux__)
    cpu_set_t affinity;
    CPU_ZERO(&affinity);
    if (sched_getaffinity(0, sizeof affinity, &affinity) == 0) return std::max(1, CPU_COUNT(&affinity));
#endif
    return machineCores();
}

}  // namespace engine
