/*
 * Shares particle bursts among places in rotation. Each frame onUpdate checks the two lists,
 * brings emitIndex into range, hands it to burstAt and steps on. The lists are public and checked
 * again each frame, so filling them after the start sets the bursts going.
 */
#include "theme/particle_share.h"

#include <string>

#include "engine/base/log.h"
#include "engine/draw/particle_system.h"
#include "engine/scene/scene_object.h"

namespace theme {

bool ParticleShare::hasEmitterForEveryPlace() const {
    return !emitTransforms.empty() && emitters.size() >= emitTransforms.size();
}

void ParticleShare::onStarted() {
    if (hasEmitterForEveryPlace()) return;
    engine::logError("ParticleShare on '" + object().name() + "' has " + std::to_string(emitTransforms.size()) +
                     " places and " + std::to_string(emitters.size()) +
                     " emitters; it needs at least one place and an emitter for each, and emits nothing");
}

void ParticleShare::onUpdate() {
    if (!hasEmitterForEveryPlace()) return;
    // emitIndex is public and the list may have shrunk since the last frame. The sign is tested
    // first because a negative value would turn into a huge one in the cast.
    if (emitIndex < 0 || static_cast<std::size_t>(emitIndex) >= emitTransforms.size()) emitIndex = 0;
    burstAt(static_cast<std::size_t>(emitIndex));
    ++emitIndex;
    if (static_cast<std::size_t>(emitIndex) == emitTransforms.size()) emitIndex = 0;
}

void ParticleShare::burstAt(std::size_t place) {
    engine::Transform* where = emitTransforms[place];
    engine::SceneObject* emitter = emitters[place];
    if (where == nullptr || emitter == nullptr) return;
    engine::Transform& moved = emitter->transform();
    // The move comes before emit so that the burst is made with the emitter already at its place.
    moved.setPosition(where->position());
    moved.setLocalScale(where->localScale());
    moved.setRotation(where->rotation());
    if (auto* particles = emitter->getComponent<engine::ParticleSystem>()) particles->emit(emitAmount);
}

void ParticleShare::onDisabled() {
    // Covers spare emitters too, although burstAt reaches only those with a place.
    for (engine::SceneObject* emitter : emitters) {
        if (emitter == nullptr) continue;
        if (auto* particles = emitter->getComponent<engine::ParticleSystem>()) particles->clear();
    }
}

}  // namespace theme
