#include "engine/loop/interruptions.h"

#include <algorithm>

#include "engine/loop/engine.h"

namespace engine {

bool atNaturalBreak(const Engine& engine, std::vector<InterruptionHold*>& holds) {
    engine.findAll(holds);
    return std::none_of(holds.begin(), holds.end(),
                        [](const InterruptionHold* hold) { return hold->holdsInterruptions(); });
}

}  // namespace engine
