/*
 * Tests three small presentation components, each in an engine of its own. Builder functions
 * assemble the objects and set the public fields before the first frame, because that frame starts
 * the components and they take up their settings then. Later frames or a disable then show what
 * changes afterwards. The sorting layer tests read the renderers, the particle tests compare live
 * counts per emitter, and the sprite tests look at the picture after the object is switched off.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/draw/mesh_renderer.h"
#include "engine/draw/particle_system.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/draw/text_mesh.h"
#include "engine/loop/engine.h"
#include "theme/expose_sorting_layer.h"
#include "theme/particle_share.h"
#include "theme/reset_animation_sprite.h"

namespace theme {
namespace {

// --- ExposeSortingLayer

struct Layered {
    engine::SceneObject* object;
    ExposeSortingLayer* expose;
};

// The flags choose which drawable parts the object gets. The layer fields are set after the
// component is added but before any frame, in time for its start.
Layered layeredObject(engine::Engine& engine, bool particles, bool text, bool realTime) {
    engine::SceneObject& object = engine.createObject("Layered");
    if (particles) object.addComponent<engine::ParticleSystem>();
    if (text) {
        object.addComponent<engine::MeshRenderer>();
        object.addComponent<engine::TextMesh>();
    }
    auto& expose = object.addComponent<ExposeSortingLayer>();
    expose.sortingLayerName = "Foreground";
    expose.sortingLayerOrder = 7;
    expose.realTime = realTime;
    return {&object, &expose};
}

// Asks for the base class, so the tests can check whichever renderers an object has without naming
// their types.
std::vector<engine::Renderer*> renderersOf(const engine::SceneObject& object) {
    std::vector<engine::Renderer*> renderers;
    object.getComponents(renderers);
    return renderers;
}

TEST(ExposeSortingLayer, PutsTheParticleSystemAndTheTextMeshIntoTheLayerAtStart) {
    struct Case {
        bool particles;
        bool text;
    };
    for (Case shape : {Case{true, false}, Case{false, true}, Case{true, true}}) {
        engine::Engine engine;
        Layered layered = layeredObject(engine, shape.particles, shape.text, false);
        engine.runFrame();
        for (engine::Renderer* renderer : renderersOf(*layered.object)) {
            EXPECT_EQ(renderer->sortingLayerName, "Foreground") << shape.particles << shape.text;
            EXPECT_EQ(renderer->sortingOrder, 7);
        }
    }
}

TEST(ExposeSortingLayer, WithoutRealTimeALaterChangeHasNoEffectAndWithItTheNextFrameAppliesIt) {
    for (bool realTime : {false, true}) {
        engine::Engine engine;
        Layered layered = layeredObject(engine, true, true, realTime);
        engine.runFrame();
        // The first frame has already applied "Foreground" and 7. Only a component with realTime
        // set reads the fields again, so only there do "Background" and -2 reach the renderers.
        layered.expose->sortingLayerName = "Background";
        layered.expose->sortingLayerOrder = -2;
        engine.runFrame();
        for (engine::Renderer* renderer : renderersOf(*layered.object)) {
            EXPECT_EQ(renderer->sortingLayerName, realTime ? "Background" : "Foreground") << "realTime " << realTime;
            EXPECT_EQ(renderer->sortingOrder, realTime ? -2 : 7);
        }
    }
}

TEST(ExposeSortingLayer, LeavesOtherRenderersAloneAndToleratesATextMeshWithoutRenderer) {
    engine::Engine engine;
    engine::SceneObject& object = engine.createObject("Sprite");
    auto& sprite = object.addComponent<engine::SpriteRenderer>();
    // A text mesh with no MeshRenderer beside it: the component finds a text but no renderer to
    // sort for it, and the sprite renderer on the same object must not be taken instead.
    object.addComponent<engine::TextMesh>();
    object.addComponent<ExposeSortingLayer>().sortingLayerName = "Foreground";
    engine.runFrame();
    EXPECT_EQ(sprite.sortingLayerName, "Default");
}

// --- ParticleShare

struct Share {
    ParticleShare* share;
    std::vector<engine::SceneObject*> places;
    std::vector<engine::ParticleSystem*> systems;
};

// Builds matching lists of places and emitters whose lengths can differ. Nothing is emitted until
// the caller runs a frame.
Share shareOf(engine::Engine& engine, int places, int emitters) {
    Share built;
    engine::SceneObject& owner = engine.createObject("Sparkles");
    built.share = &owner.addComponent<ParticleShare>();
    built.share->emitAmount = 4;
    for (int i = 0; i < places; ++i) {
        engine::SceneObject& place = engine.createObject("Place" + std::to_string(i));
        // Gives each place its own position, rotation and scale, so an emitter moved to the wrong
        // place would show. Place 2 gets position (4, -2, 0.5), z rotation 60 and scale (3, 2, 1).
        auto offset = static_cast<float>(i);
        place.transform().setLocalPosition({offset * 2, -offset, 0.5F});
        place.transform().setLocalRotation({0, 0, 30 * offset});
        place.transform().setLocalScale({1 + offset, 2, 1});
        built.places.push_back(&place);
        built.share->emitTransforms.push_back(&place.transform());
    }
    for (int i = 0; i < emitters; ++i) {
        engine::SceneObject& emitter = engine.createObject("Emitter" + std::to_string(i));
        built.systems.push_back(&emitter.addComponent<engine::ParticleSystem>());
        built.share->emitters.push_back(&emitter);
    }
    return built;
}

// Live particles per emitter, in the order of the emitters list.
std::vector<int> particleCounts(const Share& built) {
    std::vector<int> counts;
    for (engine::ParticleSystem* system : built.systems) counts.push_back(system->particleCount());
    return counts;
}

TEST(ParticleShare, BurstsAtEachPlaceInTurnWithTheEmitterOfTheSameIndex) {
    engine::Engine engine;
    Share built = shareOf(engine, 3, 3);
    std::vector<std::vector<int>> frames;
    for (int frame = 0; frame < 6; ++frame) {
        engine.runFrame();
        frames.push_back(particleCounts(built));
    }
    // One burst of 4 per frame, and no particle dies within these six frames. Frame 4 wraps round
    // to the first emitter, which then holds 8; after frame 6 the index is back at 0.
    std::vector<std::vector<int>> expected = {{4, 0, 0}, {4, 4, 0}, {4, 4, 4}, {8, 4, 4}, {8, 8, 4}, {8, 8, 8}};
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(built.share->emitIndex, 0);
    for (std::size_t i = 0; i < built.places.size(); ++i) {
        const engine::Transform& emitter = built.share->emitters[i]->transform();
        const engine::Transform& place = built.places[i]->transform();
        // The emitter is moved to its place before it bursts, so it ends with that place's
        // position, rotation and scale.
        EXPECT_EQ(emitter.position(), place.position()) << "place " << i;
        EXPECT_EQ(emitter.rotation(), place.rotation()) << "place " << i;
        EXPECT_EQ(emitter.localScale(), place.localScale()) << "place " << i;
    }
}

TEST(ParticleShare, DisablingRemovesEveryLiveParticleAtOnce) {
    engine::Engine engine;
    Share built = shareOf(engine, 3, 3);
    // Four frames leave 8, 4 and 4 particles, so every emitter has something to remove.
    engine.runFrames(4);
    built.share->setEnabled(false);
    // Checked before another frame runs: the disable itself clears the particles. The frame after
    // it shows that no new burst follows.
    EXPECT_EQ(particleCounts(built), (std::vector<int>{0, 0, 0}));
    engine.runFrame();
    EXPECT_EQ(particleCounts(built), (std::vector<int>{0, 0, 0}));
}

TEST(ParticleShare, ExtraEmittersStayIdle) {
    engine::Engine engine;
    Share built = shareOf(engine, 2, 3);
    engine.runFrames(3);
    // Two places take turns over three frames: first, second, first. That gives 8 and 4, and the
    // third emitter has no place to serve.
    EXPECT_EQ(particleCounts(built), (std::vector<int>{8, 4, 0}));
}

TEST(ParticleShare, TooFewEmittersOrNoPlaceIsReportedAtStartAndNothingIsEmitted) {
    struct Case {
        int places;
        int emitters;
    };
    // One case has a place without an emitter, the other has emitters but no place at all.
    for (Case lists : {Case{3, 2}, Case{0, 2}}) {
        engine::CapturingLogSink log;
        // Installed before the engine is built, so the report made at start is caught.
        engine::ScopedLogSink capture(log);
        engine::Engine engine;
        Share built = shareOf(engine, lists.places, lists.emitters);
        engine.runFrames(5);
        // One entry after five frames: the fault is reported once, not on each frame.
        EXPECT_EQ(log.entries().size(), 1U) << lists.places << " places";
        EXPECT_TRUE(log.contains(engine::LogLevel::error, "ParticleShare on 'Sparkles'"));
        for (int count : particleCounts(built)) EXPECT_EQ(count, 0);
    }
}

// --- ResetAnimationSprite

TEST(ResetAnimationSprite, DisablingPutsTheFirstPictureBackForTheNextEnable) {
    engine::Engine engine;
    auto first = engine::Sprite::fromSize("first", 10, 10);
    auto animated = engine::Sprite::fromSize("animated", 10, 10);
    engine::SceneObject& object = engine.createObject("Crab");
    auto& renderer = object.addComponent<engine::SpriteRenderer>();
    renderer.sprite = first;
    auto& reset = object.addComponent<ResetAnimationSprite>();
    // The component remembers the renderer's picture at its start, so the first picture has to be
    // set before this frame.
    engine.runFrame();
    EXPECT_EQ(reset.original, first);

    renderer.sprite = animated;
    // The picture is put back during the disable, with no frame in between, and enabling again
    // leaves it in place.
    object.setActive(false);
    EXPECT_EQ(renderer.sprite, first);
    object.setActive(true);
    EXPECT_EQ(renderer.sprite, first);
}

TEST(ResetAnimationSprite, WithoutAPictureAtStartNothingIsPutBack) {
    engine::Engine engine;
    engine::SceneObject& object = engine.createObject("Blank");
    // One object has a renderer with no picture, the other has no renderer at all. Both must go
    // through start and disable without trouble.
    auto& renderer = object.addComponent<engine::SpriteRenderer>();
    object.addComponent<ResetAnimationSprite>();
    engine::SceneObject& bare = engine.createObject("Bare");
    bare.addComponent<ResetAnimationSprite>();
    engine.runFrame();
    auto animated = engine::Sprite::fromSize("animated", 10, 10);
    // Set after the start, so it was never remembered. With nothing to put back, disabling leaves
    // this picture rather than blanking it.
    renderer.sprite = animated;
    object.setActive(false);
    bare.setActive(false);
    EXPECT_EQ(renderer.sprite, animated);
}

}  // namespace
}  // namespace theme
