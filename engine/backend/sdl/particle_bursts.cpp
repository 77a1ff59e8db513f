#include "engine/backend/sdl/particle_bursts.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"

namespace engine::sdl {
namespace {

constexpr float BIRTH_RADIUS = 0.25F;
constexpr float GRAVITY = -0.8F;
constexpr std::size_t INITIAL_ROOM = 64;

}  // namespace

void ParticleBursts::step(ParticleSystem& system, long long frame, float deltaTime) {
    State& state = states_.of(system);
    if (state.frame == frame) return;
    // Room for a few bursts at once from the start, so that the list rarely grows while drawing.
    if (state.live.capacity() == 0) state.live.reserve(INITIAL_ROOM);
    state.frame = frame;
    if (system.isPlaying()) {
        state.emitDebt += PLAYING_RATE * deltaTime;
        int due = static_cast<int>(state.emitDebt);
        state.emitDebt -= static_cast<float>(due);
        system.emit(due);
    }
    int count = system.particleCount();
    if (count < state.known) {
        // Cleared, perhaps emitted again since: what is counted now is all new.
        state.live.clear();
        state.known = 0;
    }
    bear(state, system, count - state.known);
    int died = 0;
    for (Particle& particle : state.live) {
        particle.age += deltaTime;
        particle.velocityY += GRAVITY * deltaTime;
        particle.x += particle.velocityX * deltaTime;
        particle.y += particle.velocityY * deltaTime;
        if (particle.age >= particle.life) ++died;
    }
    if (died > 0) {
        std::erase_if(state.live, [](const Particle& particle) { return particle.age >= particle.life; });
        system.expire(died);
    }
    state.known = system.particleCount();
}

std::span<const Particle> ParticleBursts::particles(const ParticleSystem& system) { return states_.of(system).live; }

void ParticleBursts::bear(State& state, const ParticleSystem& system, int count) {
    Vec3 origin = system.transform().position();
    for (int i = 0; i < count; ++i) {
        float angle = random(0, 6.2831853F);
        float distance = BIRTH_RADIUS * std::sqrt(random(0, 1));
        float speed = random(0.6F, 1.6F);
        float heading = random(0, 6.2831853F);
        Particle particle;
        particle.x = origin.x + distance * std::cos(angle);
        particle.y = origin.y + distance * std::sin(angle);
        particle.velocityX = speed * std::cos(heading);
        // Sparks rise a little more than they fall.
        particle.velocityY = speed * std::sin(heading) + 0.5F;
        particle.life = random(0.8F, 1.2F);
        particle.size = random(0.08F, 0.16F);
        state.live.push_back(particle);
    }
}

float ParticleBursts::random(float low, float high) {
    // xorshift32: the drawer's own source, so the game's random draws stay as they are.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return low + (high - low) * static_cast<float>(seed_ >> 8) / static_cast<float>(1U << 24);
}

}  // namespace engine::sdl
