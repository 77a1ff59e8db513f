/*
 * Builds a template with drawing components on itself and two children, instantiates it and
 * compares the copy field by field. Configured values must carry over, while run-time state such
 * as set triggers, event handlers and live particles must stay behind. The static asserts guard
 * the condition for this at compile time.
 */
#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "engine/draw/animator.h"
#include "engine/draw/line_renderer.h"
#include "engine/draw/mesh_filter.h"
#include "engine/draw/mesh_renderer.h"
#include "engine/draw/particle_system.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/draw/text_mesh.h"
#include "engine/loop/engine.h"

namespace engine {
namespace {

// A component that cannot be copied is left out of template copies.
static_assert(std::is_copy_constructible_v<SpriteRenderer>);
static_assert(std::is_copy_constructible_v<MeshFilter>);
static_assert(std::is_copy_constructible_v<MeshRenderer>);
static_assert(std::is_copy_constructible_v<TextMesh>);
static_assert(std::is_copy_constructible_v<LineRenderer>);
static_assert(std::is_copy_constructible_v<ParticleSystem>);
static_assert(std::is_copy_constructible_v<Animator>);

// A field added to one of these components needs a non-default value here and a check on the copy;
// a default value would pass even if it were not copied.
TEST(DrawingCopies, ATemplateCopyKeepsEveryConfiguredField) {
    Engine engine;
    SceneObject& templ = engine.resources().createTemplate("Symbol");
    auto seven = Sprite::fromSize("seven", 128, 128);
    auto& sprite = templ.addComponent<SpriteRenderer>();
    sprite.sprite = seven;
    sprite.color = {1, 0.5F, 0.25F, 0.75F};
    sprite.flipY = true;
    sprite.sortingLayerName = "Symbols";
    sprite.sortingOrder = 4;
    auto& animator = templ.addComponent<Animator>();
    animator.controller = "symbol_win";
    // Run-time state set on purpose: the flag must be found unset on the copy.
    animator.setTrigger("playwin");
    // Fails the test if it ever runs, which the notification at the very end would cause if
    // handlers were copied.
    animator.onAnimationEnded.add([](std::string_view) { FAIL() << "a template's handler reached its copy"; });

    // Parented to the template, so it is copied along with it. The label is created before the
    // trail, which is why they are found as child 0 and child 1 of the copy.
    SceneObject& label = engine.createObject("label", &templ);
    auto& text = label.addComponent<TextMesh>();
    text.text = "x5";
    text.characterSize = 0.1F;
    text.anchor = TextAnchor::middleCenter;
    label.addComponent<MeshRenderer>().sortingOrder = 8;
    label.addComponent<MeshFilter>().mesh = Mesh::fromVertices("glyphs", {{0, 0, 0}, {1, 1, 0}});

    SceneObject& trail = engine.createObject("trail", &templ);
    auto& line = trail.addComponent<LineRenderer>();
    std::vector<Vec3> points{{0, 0, 0}, {1, 2, 0}};
    line.setPositions(points);
    line.startWidth = 0.175F;
    line.endColor = Color::black();
    line.material = Material::fromShader("unlit-colour");
    auto& burst = trail.addComponent<ParticleSystem>();
    burst.maxParticles = 12;
    burst.sortingLayerName = "Effects";
    // Five live particles on the template, which the copy must not inherit: its count is checked
    // to be 0.
    burst.emit(5);

    SceneObject& copy = engine.instantiate(templ);
    const auto* copiedSprite = copy.getComponent<SpriteRenderer>();
    ASSERT_NE(copiedSprite, nullptr);
    // The same sprite is expected, not a duplicate of it: the copy shares the picture with its
    // template.
    EXPECT_EQ(copiedSprite->sprite, seven);
    EXPECT_EQ(copiedSprite->color, sprite.color);
    EXPECT_TRUE(copiedSprite->flipY);
    EXPECT_EQ(copiedSprite->sortingLayerName, "Symbols");
    EXPECT_EQ(copiedSprite->sortingOrder, 4);
    auto* copiedAnimator = copy.getComponent<Animator>();
    ASSERT_NE(copiedAnimator, nullptr);
    EXPECT_EQ(copiedAnimator->controller, "symbol_win");
    // Only the controller name is configuration; the trigger fired on the template has not reached
    // the copy.
    EXPECT_FALSE(copiedAnimator->isTriggerSet("playwin"));
    EXPECT_EQ(copiedAnimator->onAnimationEnded.handlerCount(), 0U);

    const SceneObject& copiedLabel = copy.child(0);
    const auto* copiedText = copiedLabel.getComponent<TextMesh>();
    ASSERT_NE(copiedText, nullptr);
    EXPECT_EQ(copiedText->text, "x5");
    EXPECT_EQ(copiedText->characterSize, 0.1F);
    EXPECT_EQ(copiedText->anchor, TextAnchor::middleCenter);
    // The text must find the mesh renderer on its own copied object; its sorting order of 8 shows
    // that the renderer's settings came along too.
    ASSERT_NE(copiedText->renderer(), nullptr);
    EXPECT_EQ(copiedText->renderer()->sortingOrder, 8);
    // The mesh spans (0, 0, 0) to (1, 1, 0), so its size shows that the copied filter still has
    // its mesh.
    EXPECT_EQ(copiedLabel.getComponent<MeshFilter>()->bounds().size(), (Vec3{1, 1, 0}));

    const SceneObject& copiedTrail = copy.child(1);
    const auto* copiedLine = copiedTrail.getComponent<LineRenderer>();
    ASSERT_NE(copiedLine, nullptr);
    // All points are compared, so the copy has its own full list and not just the right number of
    // positions.
    EXPECT_EQ(copiedLine->positions(), points);
    EXPECT_EQ(copiedLine->startWidth, 0.175F);
    EXPECT_EQ(copiedLine->endColor, Color::black());
    // A second fromShader call with the same name has to compare equal to the material that was
    // copied.
    EXPECT_EQ(copiedLine->material, Material::fromShader("unlit-colour"));
    const auto* copiedBurst = copiedTrail.getComponent<ParticleSystem>();
    ASSERT_NE(copiedBurst, nullptr);
    EXPECT_EQ(copiedBurst->maxParticles, 12);
    EXPECT_EQ(copiedBurst->sortingLayerName, "Effects");
    EXPECT_EQ(copiedBurst->particleCount(), 0);
    // The copy is live: its particle system started playing when it was enabled.
    EXPECT_TRUE(copiedBurst->isPlaying());

    // With no handlers on the copy this does nothing; a copied one would report the failure set up
    // above.
    copiedAnimator->notifyAnimationEnded("idle");
}

}  // namespace
}  // namespace engine
