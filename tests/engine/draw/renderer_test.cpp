/*
 * Checks the world-space boxes of sprite and mesh renderers and the points of line renderers
 * against values worked out by hand. A box starts from the picture or mesh in local space and is
 * then moved, turned and scaled by the object and its parents, staying aligned to the world axes.
 * Boxes are read straight after a change, with no frame run, so they must follow the current
 * transform.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/log.h"
#include "engine/draw/line_renderer.h"
#include "engine/draw/mesh_filter.h"
#include "engine/draw/mesh_renderer.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/loop/engine.h"
#include "support/vec_expect.h"

namespace engine {
namespace {

using testsupport::expectNear;

TEST(SpriteRendererBounds, FollowTheScaleOfTheObjectAndItsParents) {
    Engine engine;
    SceneObject& machine = engine.createObject("machine");
    machine.transform().setLocalScale({2, 0.5F, 1});
    machine.transform().setPosition({10, 0, 0});
    SceneObject& symbol = engine.createObject("symbol", &machine);
    symbol.transform().setLocalScale({1.5F, -4, 1});
    symbol.transform().setLocalPosition({1, 2, 3});
    auto& renderer = symbol.addComponent<SpriteRenderer>();
    // 200 x 100 pixels make 2 x 1 units, at 100 pixels per unit.
    renderer.sprite = Sprite::fromSize("seven", 200, 100);

    Bounds bounds = renderer.bounds();
    // 2 x 1 world units, scaled by (2 * 1.5, 0.5 * 4); a negative scale still gives a positive size.
    expectNear(bounds.size(), {6, 2, 0});
    expectNear(bounds.center, symbol.transform().position());
    // The parent scales the local position before adding its own: (10 + 1 * 2, 0 + 2 * 0.5, 0 + 3
    // * 1).
    expectNear(bounds.center, {12, 1, 3});
}

TEST(SpriteRendererBounds, PivotFlipAndRotationMoveTheBox) {
    Engine engine;
    SceneObject& object = engine.createObject("symbol");
    object.transform().setPosition({5, 5, 0});
    auto& renderer = object.addComponent<SpriteRenderer>();
    auto sprite = Sprite::fromSize("corner", 200, 100);
    // Moves the pivot to the bottom-left corner, so the object's position is a corner of the box
    // and no longer its centre.
    sprite->pivot = {0, 0};
    renderer.sprite = sprite;

    // The picture lies above and to the right of a bottom-left pivot...
    expectNear(renderer.bounds().min(), {5, 5, 0});
    expectNear(renderer.bounds().max(), {7, 6, 0});
    // ...and to its left once mirrored about it.
    renderer.flipX = true;
    // The 2 units of width now reach from x = 5 down to x = 3; the height is unaffected.
    expectNear(renderer.bounds().min(), {3, 5, 0});
    // Undone so that the rotation is measured alone.
    renderer.flipX = false;
    // A quarter turn stands the box on its side.
    object.transform().setRotation({0, 0, 90});
    expectNear(renderer.bounds().size(), {1, 2, 0});
    // Turned anticlockwise about the pivot at (5, 5), the width points up and the height points
    // left, so the box spans x from 4 to 5 and y from 5 to 7.
    expectNear(renderer.bounds().min(), {4, 5, 0});
}

// A renderer may be asked for its bounds before it has a picture; the answer is a box of no size
// at the object's position, not at the origin.
TEST(SpriteRendererBounds, WithoutASpriteAreAnEmptyBoxAtTheObject) {
    Engine engine;
    SceneObject& object = engine.createObject("blank");
    object.transform().setPosition({1, 2, 3});
    auto& renderer = object.addComponent<SpriteRenderer>();
    EXPECT_EQ(renderer.bounds().center, (Vec3{1, 2, 3}));
    EXPECT_EQ(renderer.bounds().extents, (Vec3{0, 0, 0}));
}

TEST(MeshBounds, TheFilterKeepsLocalBoundsAndTheRendererGivesWorldBounds) {
    Engine engine;
    SceneObject& object = engine.createObject("symbol3d");
    object.transform().setLocalScale({3, 2, 1});
    object.transform().setPosition({0, 10, 0});
    auto& filter = object.addComponent<MeshFilter>();
    auto& renderer = object.addComponent<MeshRenderer>();
    // Without a mesh the renderer falls back to the object's position, while the filter reports an
    // empty local box.
    EXPECT_EQ(renderer.bounds().center, (Vec3{0, 10, 0}));
    EXPECT_EQ(filter.bounds().size(), (Vec3{0, 0, 0}));

    // The third corner alone is raised to z = 0.25, which gives the box its depth and puts its
    // centre at 0.125.
    filter.mesh = Mesh::fromVertices("quad", {{-1, -0.5F, 0}, {1, -0.5F, 0}, {1, 0.5F, 0.25F}, {-1, 0.5F, 0}});
    EXPECT_EQ(filter.bounds().center, (Vec3{0, 0, 0.125F}));
    EXPECT_EQ(filter.bounds().size(), (Vec3{2, 1, 0.25F}));
    // The local size (2, 1, 0.25) times the scale (3, 2, 1). The renderer reads the mesh from the
    // filter on the same object.
    expectNear(renderer.bounds().size(), {6, 2, 0.25F});
    expectNear(renderer.bounds().center, {0, 10, 0.125F});
}

TEST(LineRenderer, PointsAreSetByIndexWithinTheCount) {
    CapturingLogSink log;
    ScopedLogSink capture(log);
    Engine engine;
    SceneObject& object = engine.createObject("Line_0");
    auto& line = object.addComponent<LineRenderer>();
    line.setPositionCount(3);
    line.setPosition(0, {-1, 0, 0});
    line.setPosition(2, {1, 1, 0});
    // Index 3 is one past the end of three points: it is refused with an error naming the object
    // and does not lengthen the line. Point 1 was never set and stays at zero.
    line.setPosition(3, {9, 9, 9});
    EXPECT_EQ(line.positions(), (std::vector<Vec3>{{-1, 0, 0}, {0, 0, 0}, {1, 1, 0}}));
    EXPECT_TRUE(log.contains(LogLevel::error, "Line_0"));

    // In local space the points move with the object.
    object.transform().setPosition({0, 5, 0});
    // By default points are in world space, so moving the object leaves them where they are.
    EXPECT_EQ(line.worldPosition(2), (Vec3{1, 1, 0}));
    line.useWorldSpace = false;
    // Now the stored point (1, 1, 0) is offset by the object's position (0, 5, 0).
    EXPECT_EQ(line.worldPosition(2), (Vec3{1, 6, 0}));
}

}  // namespace
}  // namespace engine
