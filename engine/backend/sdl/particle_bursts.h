// The motion of particles, which the engine keeps only as a count.
//
// Each particle the count gains is born near its system with a velocity of its
// own and lives about a second, fading and shrinking; when it dies the system's
// count drops with it. A system that is playing emits on its own at a steady
// rate. A clear of the count ends every particle at once. Motion advances once
// per engine frame, however often the frame is drawn.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/backend/sdl/component_states.h"
#include "engine/draw/particle_system.h"

namespace engine::sdl {

struct Particle {
    // World position and velocity, in units and units per second.
    float x = 0;
    float y = 0;
    float velocityX = 0;
    float velocityY = 0;
    float age = 0;
    float life = 1;
    // The diameter at birth, in world units.
    float size = 0;

    // From 1 at birth down to 0 at the end of its life.
    float remaining() const { return life > 0 ? 1 - age / life : 0; }
};

class ParticleBursts {
public:
    // Particles a playing system emits on its own each second.
    static constexpr float PLAYING_RATE = 12;

    // Brings the system's particles to the engine frame: births for the count it gained, motion, deaths.
    void step(ParticleSystem& system, long long frame, float deltaTime);
    // The live particles of the system.
    std::span<const Particle> particles(const ParticleSystem& system);
    void prune() { states_.prune(); }

private:
    struct State {
        std::vector<Particle> live;
        // The system's count when last seen.
        int known = 0;
        long long frame = -1;
        float emitDebt = 0;
    };

    void bear(State& state, const ParticleSystem& system, int count);
    float random(float low, float high);

    ComponentStates<State> states_;
    std::uint32_t seed_ = 0x9E3779B9U;
};

}  // namespace engine::sdl
