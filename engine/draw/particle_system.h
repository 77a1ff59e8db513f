// A particle system, kept as a count of live particles: the headless engine
// simulates no motion, and the drawing backend animates bursts on its own.
//
// Emitting adds particles up to maxParticles, whether or not the system is
// playing; playing only says whether it emits on its own. Clearing removes
// every live particle at once. A copy keeps the settings only.
#pragma once

#include "engine/draw/renderer.h"

namespace engine {

class ParticleSystem : public Renderer {
public:
    int maxParticles = 1000;
    // Starts playing each time it is enabled.
    bool playOnAwake = true;

    ParticleSystem() = default;
    // A copy starts with no live particles and not playing.
    ParticleSystem(const ParticleSystem& other)
        : Renderer(other), maxParticles(other.maxParticles), playOnAwake(other.playOnAwake) {}

    // Adds count particles, as many as fit under maxParticles.
    void emit(int count);
    // Removes every live particle.
    void clear() { particleCount_ = 0; }
    // Removes particles whose life is over: the drawing backend, which animates them, reports their end.
    void expire(int count);
    // The live particles.
    int particleCount() const { return particleCount_; }
    // Starts emitting on its own.
    void play() { playing_ = true; }
    // Stops emitting on its own; the live particles stay.
    void stop() { playing_ = false; }
    // True between play and stop.
    bool isPlaying() const { return playing_; }

protected:
    void onEnabled() override;

private:
    int particleCount_ = 0;
    bool playing_ = false;
};

}  // namespace engine
