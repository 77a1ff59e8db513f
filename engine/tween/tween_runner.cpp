#include "engine/tween/tween_runner.h"

namespace engine {

void TweenRunner::advance(float /*deltaSeconds*/) {}

}  // namespace engine
