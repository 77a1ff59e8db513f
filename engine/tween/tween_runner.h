// Advances the running tweens once per frame.
#pragma once

namespace engine {

class TweenRunner {
public:
    // Advances every running tween by the frame's duration.
    void advance(float deltaSeconds);
};

}  // namespace engine
