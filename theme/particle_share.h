// ParticleShare: makes a list of particle emitters emit in turn, one burst
// per frame, each moved first onto its own place.
//
// Frame by frame the next place i gets a burst of emitAmount particles from
// emitter i, after the emitter takes the place's world position, world
// rotation and local scale; after the last place it starts again at place 0.
// With n places each place bursts every n frames. Disabling the component
// clears every emitter's live particles.
//
// There must be at least one place and at least as many emitters as places;
// otherwise the component reports it once, when it starts, and emits nothing.
// A missing emitter or place, or an emitter without a particle system, is
// skipped over in its turn.
#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace theme {

class ParticleShare : public engine::Component {
public:
    int emitAmount = 1;
    std::vector<engine::Transform*> emitTransforms;
    std::vector<engine::SceneObject*> emitters;
    int emitIndex = 0;

    // True when there is a place and an emitter for every place.
    bool hasEmitterForEveryPlace() const;

protected:
    void onStarted() override;
    void onUpdate() override;
    void onDisabled() override;

private:
    void burstAt(std::size_t place);
};

}  // namespace theme
