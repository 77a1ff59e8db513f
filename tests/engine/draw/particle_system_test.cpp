/*
 * Checks the particle count and playing state of a particle system without drawing or running
 * frames. Bursts add to the count up to maxParticles, and playing follows the object's activation,
 * independently of the particles already alive.
 */
#include <gtest/gtest.h>

#include "engine/draw/particle_system.h"
#include "engine/loop/engine.h"

namespace engine {
namespace {

TEST(ParticleSystem, EmittedParticlesAddUpToTheCapAndClearAtOnce) {
    Engine engine;
    auto& particles = engine.createObject("sparkles").addComponent<ParticleSystem>();
    particles.maxParticles = 50;
    particles.emit(20);
    // Zero and negative bursts change nothing; the count stays at 20.
    particles.emit(0);
    particles.emit(-5);
    EXPECT_EQ(particles.particleCount(), 20);
    // 20 + 40 would be 60, so only 30 of these are added.
    particles.emit(40);
    EXPECT_EQ(particles.particleCount(), 50);

    particles.clear();
    EXPECT_EQ(particles.particleCount(), 0);
    particles.emit(3);
    EXPECT_EQ(particles.particleCount(), 3);
}

TEST(ParticleSystem, PlaysWhenEnabledAndStoppingKeepsTheLiveParticles) {
    Engine engine;
    SceneObject& object = engine.createObject("burst");
    // Deactivated before the component is added, so the system is first enabled by the setActive
    // call below.
    object.setActive(false);
    auto& particles = object.addComponent<ParticleSystem>();
    EXPECT_FALSE(particles.isPlaying());
    object.setActive(true);
    EXPECT_TRUE(particles.isPlaying());

    particles.emit(5);
    // Stopping ends playback only; clear is the call that removes particles.
    particles.stop();
    EXPECT_FALSE(particles.isPlaying());
    EXPECT_EQ(particles.particleCount(), 5);
    // A stopped system still emits bursts on request.
    particles.emit(1);
    EXPECT_EQ(particles.particleCount(), 6);
}

}  // namespace
}  // namespace engine
