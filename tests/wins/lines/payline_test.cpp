// The payline polylines: their points, depth, order and look, and showing them by count.
//
// The machine has five reels of three 1 x 1 symbols without padding, centred
// on the origin: the reels stand at x -2 to 2 and the rows, top first, at
// y 1, 0 and -1.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/payline_colors.h"
#include "core/support/test_machine.h"
#include "engine/base/log.h"
#include "engine/draw/line_renderer.h"
#include "support/vec_expect.h"
#include "wins/slot_lines.h"

namespace wins {
namespace {

using engine::Color;
using engine::LineRenderer;
using engine::Vec3;

constexpr int LINE_COUNT = 20;

// A machine with its paylines already built. The constructor applies the settings, then runs one
// frame, and the tests read the polylines after that. The slot and lines pointers refer to objects
// living in this world's engine, so they must not be used after the world is gone.
struct LinesWorld {
    explicit LinesWorld(const std::function<void(SlotLines&)>& configure = {},
                        std::vector<core::LinesWrapper> paylines = {}) {
        // An empty list selects the default paylines, so a machine without lines cannot be
        // requested this way.
        if (paylines.empty()) {
            // Line 0 is the V, line 1 climbs, the rest run along one row each.
            paylines = {{{0, 1, 2, 1, 0}}, {{2, 2, 1, 0, 1}}};
            for (int n = 2; n < LINE_COUNT; ++n) paylines.push_back({std::vector<int>(5, n % 3)});
        }
        // The test's own settings are applied last in this callback, and before the first frame,
        // so they are in force when the lines are built.
        slot = testsupport::buildTestMachine(engine, 3, [&](core::Slot& s) {
                   s.numberOfReels = 5;
                   s.reelHeight = 3;
                   s.reelIndent = 0;
                   s.lines = paylines;
                   if (configure) configure(*s.getComponent<SlotLines>());
               }).slot;
        lines = slot->getComponent<SlotLines>();
        engine.runFrame();
    }

    // The polylines of a line, in the order they were built.
    std::vector<const LineRenderer*> polylines(int line) const {
        // Tests index the result by position, so child order matters: with an outline, 0 is the
        // forward line, 1 its outline, 2 the backward line and 3 its outline.
        std::vector<const LineRenderer*> found;
        engine::SceneObject& object = *lines->lineRenderers.at(static_cast<std::size_t>(line));
        for (std::size_t i = 0; i < object.childCount(); ++i) {
            // The underscore tells a polyline from its parent: the children of "Line1" are called
            // "Line_1". The check runs on each read, whatever the test is about.
            EXPECT_EQ(object.child(i).name(), "Line_" + std::to_string(line));
            found.push_back(object.child(i).getComponent<LineRenderer>());
        }
        return found;
    }

    // One flag per line, in line order. Comparing the whole vector therefore checks the number of
    // lines as well as which are active.
    std::vector<bool> shown() const {
        std::vector<bool> flags;
        for (engine::SceneObject* line : lines->lineRenderers) flags.push_back(line->activeSelf());
        return flags;
    }

    engine::Engine engine;
    core::Slot* slot = nullptr;
    SlotLines* lines = nullptr;
};

void expectPoints(const std::vector<Vec3>& actual, const std::vector<Vec3>& expected) {
    // Stops before the loop could read past the end of a shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        testsupport::expectNear(actual[i], expected[i]);
    }
}

// Takes its points by value, so the caller's forward list stays as it was and can be compared
// again.
std::vector<Vec3> reversed(std::vector<Vec3> points) {
    std::reverse(points.begin(), points.end());
    return points;
}

TEST(Paylines, AreBuiltHiddenUnderOneContainerOneObjectPerLine) {
    LinesWorld world;
    ASSERT_NE(world.lines->lineContainer, nullptr);
    EXPECT_EQ(world.lines->lineContainer->name(), "Lines");
    EXPECT_EQ(world.lines->lineContainer->parent(), &world.slot->object());
    ASSERT_EQ(world.lines->lineRenderers.size(), static_cast<std::size_t>(LINE_COUNT));
    for (int n = 0; n < LINE_COUNT; ++n) {
        engine::SceneObject* line = world.lines->lineRenderers[static_cast<std::size_t>(n)];
        EXPECT_EQ(line->name(), "Line" + std::to_string(n));
        EXPECT_EQ(line->parent(), world.lines->lineContainer);
        // The container's child order must agree with the line numbers too, not just the order in
        // lineRenderers.
        EXPECT_EQ(&world.lines->lineContainer->child(static_cast<std::size_t>(n)), line);
        EXPECT_FALSE(line->activeSelf());
    }
}

TEST(Paylines, LeadInAndOutAtTheOuterReelsEdgesAtTheEndRowsHeights) {
    LinesWorld world;
    float z = -0.001F;
    // Rows 0, 1, 2, 1, 0: in and out at row 0's height, half a symbol beyond the outer reels' centres, where their
    // columns end: no further, or the ends stick out of the reels' frame.
    expectPoints(world.polylines(0)[0]->positions(),
                 {{-2.5F, 1, z}, {-2, 1, z}, {-1, 0, z}, {0, -1, z}, {1, 0, z}, {2, 1, z}, {2.5F, 1, z}});
    // Rows 2, 2, 1, 0, 1: in at row 2's height, out at row 1's.
    z -= 0.0001F;
    expectPoints(world.polylines(1)[0]->positions(),
                 {{-2.5F, -1, z}, {-2, -1, z}, {-1, -1, z}, {0, 0, z}, {1, 1, z}, {2, 0, z}, {2.5F, 0, z}});
}

TEST(Paylines, EachLineIsDrawnBothWaysWithAnOutlineUnlessTheStrokeIsOff) {
    struct StrokeCase {
        float strokeWidth;
        std::vector<float> widths;
    };
    // An outline is as wide as the line plus strokeWidth: 0.1 + 0.075 = 0.175. Zero or a negative
    // stroke leaves out the outlines altogether, so two polylines remain instead of four.
    const StrokeCase cases[] = {{0.075F, {0.1F, 0.175F, 0.1F, 0.175F}}, {0, {0.1F, 0.1F}}, {-1, {0.1F, 0.1F}}};
    for (const StrokeCase& c : cases) {
        SCOPED_TRACE("strokeWidth " + std::to_string(c.strokeWidth));
        LinesWorld world([&](SlotLines& lines) { lines.strokeWidth = c.strokeWidth; });
        for (int n : {0, 1, LINE_COUNT - 1}) {
            std::vector<const LineRenderer*> polylines = world.polylines(n);
            ASSERT_EQ(polylines.size(), c.widths.size());
            for (std::size_t i = 0; i < polylines.size(); ++i) {
                EXPECT_FLOAT_EQ(polylines[i]->startWidth, c.widths[i]);
                EXPECT_FLOAT_EQ(polylines[i]->endWidth, c.widths[i]);
            }
        }
    }
}

TEST(Paylines, RunForwardLineForwardOutlineBackwardLineBackwardOutlineWithTheirColours) {
    const Color grey{0.5F, 0.5F, 0.5F, 1};
    // The machine's own line colours give way to the line's colour.
    LinesWorld world([&](SlotLines& lines) {
        lines.payLineColor1 = Color{1, 0, 0, 1};
        lines.payLineColor2 = Color{0, 0, 1, 1};
        lines.strokeColor = grey;
    });
    const Color line = core::paylineColor(1);
    std::vector<const LineRenderer*> polylines = world.polylines(1);
    ASSERT_EQ(polylines.size(), 4U);
    std::vector<Vec3> forward = polylines[0]->positions();
    ASSERT_EQ(forward.size(), 7U);
    EXPECT_LT(forward.front().x, forward.back().x);
    const std::vector<Vec3> expected[] = {forward, forward, reversed(forward), reversed(forward)};
    const Color starts[] = {line, grey, line, grey};
    const Color ends[] = {line, grey, line, grey};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE("polyline " + std::to_string(i));
        expectPoints(polylines[i]->positions(), expected[i]);
        EXPECT_EQ(polylines[i]->startColor, starts[i]);
        EXPECT_EQ(polylines[i]->endColor, ends[i]);
    }
}

TEST(Paylines, EachLineHasItsOwnColourAndABlackOutlineByDefault) {
    LinesWorld world;
    for (int n : {0, 1, 2, LINE_COUNT - 1}) {
        EXPECT_EQ(world.polylines(n)[0]->startColor, core::paylineColor(static_cast<std::size_t>(n))) << n;
    }
    EXPECT_NE(world.polylines(0)[0]->startColor, world.polylines(1)[0]->startColor);
    std::vector<const LineRenderer*> polylines = world.polylines(0);
    ASSERT_EQ(polylines.size(), 4U);
    for (std::size_t i = 0; i < 4; ++i) {
        Color expected = i % 2 == 0 ? core::paylineColor(0) : Color::black();
        EXPECT_EQ(polylines[i]->startColor, expected);
        EXPECT_EQ(polylines[i]->endColor, expected);
        EXPECT_FALSE(polylines[i]->material.has_value());
        // Each outline lies beneath the line it follows, so the wider black polyline does not hide it.
        if (i % 2 == 1) {
            EXPECT_LT(polylines[i]->sortingOrder, polylines[i - 1]->sortingOrder);
        }
    }
}

TEST(Paylines, EachLaterLineLiesNearerTheViewer) {
    LinesWorld world;
    // Gathers the depth of every point of every polyline of the line, outlines and backward ones
    // included, so a single stray point fails the test.
    auto depthOf = [&](int line) {
        std::vector<float> depths;
        for (const LineRenderer* polyline : world.polylines(line)) {
            for (Vec3 point : polyline->positions()) depths.push_back(point.z);
        }
        return depths;
    };
    for (float z : depthOf(0)) EXPECT_FLOAT_EQ(z, -0.001F);
    for (float z : depthOf(10)) EXPECT_NEAR(z, -0.001F - 0.001F, 1e-7F);
}

TEST(Paylines, ShowTheFirstLinesByCountAndHideThemAll) {
    LinesWorld world;
    world.lines->displayLines(3);
    std::vector<bool> firstThree(LINE_COUNT, false);
    firstThree[0] = firstThree[1] = firstThree[2] = true;
    EXPECT_EQ(world.shown(), firstThree);

    world.lines->displayLines(LINE_COUNT);
    EXPECT_EQ(world.shown(), std::vector<bool>(LINE_COUNT, true));
    world.lines->hideLines();
    EXPECT_EQ(world.shown(), std::vector<bool>(LINE_COUNT, false));

    // The count sets the whole state and does not add to what is shown: going from 5 to 0 must
    // hide the five lines again.
    world.lines->displayLines(5);
    world.lines->displayLines(0);
    EXPECT_EQ(world.shown(), std::vector<bool>(LINE_COUNT, false));
}

TEST(Paylines, DisabledBuildNothingAndIgnoreShowAndHide) {
    LinesWorld world([](SlotLines& lines) { lines.linesEnabled = false; });
    EXPECT_EQ(world.lines->lineContainer, nullptr);
    EXPECT_EQ(world.slot->object().findChild("Lines"), nullptr);
    // With no lines built, both calls must simply return and must not create any.
    world.lines->displayLines(3);
    world.lines->hideLines();
    EXPECT_TRUE(world.lines->lineRenderers.empty());
}

TEST(Paylines, AShaderNameGivesEveryPolylineItsOwnMaterial) {
    LinesWorld world([](SlotLines& lines) { lines.linesShader = "Lines/Additive"; });
    // Covers the outlines as well as the lines, on the first and the last payline.
    for (int n : {0, LINE_COUNT - 1}) {
        for (const LineRenderer* polyline : world.polylines(n)) {
            ASSERT_TRUE(polyline->material.has_value());
            EXPECT_EQ(polyline->material->shader, "Lines/Additive");
        }
    }
}

TEST(Paylines, ALineThatCannotBeDrawnKeepsAnEmptyObjectAndTheOthersTheirPlaces) {
    // The sink has to be in place before the world is made, because the errors are logged while
    // its lines are being built.
    engine::CapturingLogSink log;
    engine::ScopedLogSink scoped(log);
    LinesWorld world({}, {{{1, 1, 1, 1, 1}}, {{}}, {{0, 1, 3, 1, 0}}, {{2, 2, 2, 2, 2}}});
    ASSERT_EQ(world.lines->lineRenderers.size(), 4U);
    EXPECT_TRUE(world.polylines(1).empty());
    EXPECT_TRUE(world.polylines(2).empty());
    EXPECT_TRUE(log.contains(engine::LogLevel::error, "Payline 1 has no rows"));
    EXPECT_TRUE(log.contains(engine::LogLevel::error, "Payline 2 names row 3 of reel 3"));
    // Line 3 keeps its depth and shows as the fourth line.
    std::vector<const LineRenderer*> last = world.polylines(3);
    ASSERT_EQ(last.size(), 4U);
    EXPECT_NEAR(last[0]->positions().front().z, -0.001F - 0.0003F, 1e-7F);
    EXPECT_FLOAT_EQ(last[0]->positions().front().y, -1);
    world.lines->displayLines(4);
    EXPECT_EQ(world.shown(), std::vector<bool>(4, true));
}

}  // namespace
}  // namespace wins
