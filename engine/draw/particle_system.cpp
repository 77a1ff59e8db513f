// Particle counting.
#include "engine/draw/particle_system.h"

#include <algorithm>

namespace engine {

void ParticleSystem::emit(int count) {
    if (count <= 0) return;
    // Lowering maxParticles below the live count leaves no room, instead of a negative one that
    // would remove particles.
    int room = std::max(0, maxParticles - particleCount_);
    particleCount_ += std::min(count, room);
}

// Clamping keeps a negative report from adding particles and a too large one from taking the count
// below zero.
void ParticleSystem::expire(int count) { particleCount_ -= std::clamp(count, 0, particleCount_); }

void ParticleSystem::onEnabled() {
    if (playOnAwake) play();
}

}  // namespace engine
