/*
 * Checks how a transform turns local position, rotation and scale into world values and back. Each
 * test builds its objects in an engine of its own, writes some values and reads others without
 * running a frame, so a read must reflect the last write at once. Angles are in degrees about z.
 */
#include <gtest/gtest.h>

#include "engine/loop/engine.h"
#include "support/vec_expect.h"

namespace engine {
namespace {

using testsupport::expectNear;

TEST(Transform, WorldPositionFollowsParentTranslationRotationAndScale) {
    Engine engine;
    SceneObject& parent = engine.createObject("parent");
    SceneObject& child = engine.createObject("child", &parent);
    parent.transform().setLocalPosition({10, 0, 1});
    parent.transform().setLocalRotation({0, 0, 90});
    parent.transform().setLocalScale({2, 2, 1});
    child.transform().setLocalPosition({1, 0, 2});

    // Scaled to 2, turned a quarter anticlockwise, then moved by (10, 0).
    expectNear(child.transform().position(), {10, 2, 3});
    EXPECT_NEAR(child.transform().rotation().z, 90, 1e-4F);
    expectNear(child.transform().lossyScale(), {2, 2, 1});

    // Moving the parent moves the cached world position of the child.
    parent.transform().setLocalPosition({0, 0, 0});
    expectNear(child.transform().position(), {0, 2, 2});
}

TEST(Transform, SettingWorldValuesSolvesForTheLocalOnes) {
    Engine engine;
    SceneObject& parent = engine.createObject("parent");
    SceneObject& child = engine.createObject("child", &parent);
    parent.transform().setLocalPosition({5, 5, 0});
    parent.transform().setLocalRotation({0, 0, 30});
    parent.transform().setLocalScale({2, 0.5F, 1});

    // The uneven parent scale makes the order matter: take away (5, 5, 0) to get (-4, -3, 3), turn
    // by -30 degrees, then divide by (2, 0.5, 1).
    child.transform().setPosition({1, 2, 3});
    expectNear(child.transform().position(), {1, 2, 3});

    child.transform().setRotation({0, 0, 10});
    EXPECT_NEAR(child.transform().rotation().z, 10, 1e-4F);
    // 10 - 30 = -20, and the local angle is read with its sign, not as 340.
    EXPECT_NEAR(child.transform().localRotation().z, -20, 1e-4F);
}

TEST(Transform, WorldRotationIsReadBetweenZeroAnd360) {
    Engine engine;
    SceneObject& wheel = engine.createObject("wheel");
    for (float angle : {-30.0F, 390.0F, 720.0F, 359.5F}) {
        wheel.transform().setLocalRotation({0, 0, angle});
        float world = wheel.transform().rotation().z;
        EXPECT_GE(world, 0);
        EXPECT_LT(world, 360);
        // The two angles may differ only by whole turns. Adding 720 keeps the sum from going
        // negative: 390 reads as 30, and 30 - 390 + 720 = 360 leaves 0.
        EXPECT_NEAR(std::fmod(world - angle + 720.0F, 360.0F), 0, 1e-3F) << angle;
    }
}

TEST(Transform, ReparentingKeepsTheWorldPlacementOrTheLocalOne) {
    Engine engine;
    SceneObject& a = engine.createObject("a");
    SceneObject& b = engine.createObject("b");
    a.transform().setLocalPosition({1, 1, 0});
    b.transform().setLocalPosition({-4, 2, 0});
    b.transform().setLocalScale({2, 2, 1});
    b.transform().setLocalRotation({0, 0, 45});
    SceneObject& moved = engine.createObject("moved", &a);
    moved.transform().setLocalPosition({3, 0, 0});

    moved.setParent(&b, KeepWorld::yes);
    expectNear(moved.transform().position(), {4, 1, 0});
    EXPECT_NEAR(moved.transform().rotation().z, 0, 1e-3F);
    expectNear(moved.transform().lossyScale(), {1, 1, 1});

    Vec3 local = moved.transform().localPosition();
    // These numbers were solved against b, so keeping them under a changes the world placement.
    moved.setParent(&a, KeepWorld::no);
    expectNear(moved.transform().localPosition(), local);
}

}  // namespace
}  // namespace engine
