#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/loop/engine.h"
#include "support/allocation_counter.h"

namespace engine {
namespace {

// Headless, nothing takes the requests: a source that plays every frame must still not allocate.
TEST(AudioSourceFrame, PlayingWithNoBackendMakesNoHeapAllocation) {
    Engine engine;
    auto& source = engine.createObject("sfx").addComponent<AudioSource>();
    source.clip = AudioClip::fromFile("count_up.wav");
    source.loop = true;
    auto tick = AudioClip::fromFile("tick.wav", 0.1F);
    engine.runFrame();

    testsupport::AllocationCounter counter;
    for (int frame = 0; frame < 200; ++frame) {
        source.playOneShot(tick);
        if (frame % 10 == 0) source.play();
        engine.runFrame();
    }
    EXPECT_EQ(counter.count(), 0U);
}

}  // namespace
}  // namespace engine
