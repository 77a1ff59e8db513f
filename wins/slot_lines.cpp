// Building the payline polylines from the reels as they stand, and showing
// them by line count.
#include "wins/slot_lines.h"

#include <algorithm>
#include <string>

#include "core/payline_colors.h"
#include "core/slot.h"
#include "core/slot_reel.h"
#include "engine/draw/line_renderer.h"
#include "engine/loop/engine.h"

namespace wins {

namespace {

// Each later line lies this much nearer the viewer, so crossing lines overlap in line order.
constexpr float LINE_DEPTH_STEP = 0.0001F;

}  // namespace

SlotLines::SlotLines(const SlotLines& other) : engine::Component(other), core::PaylineLook(other) {}

void SlotLines::onStarted() {
    slot = getComponent<core::Slot>();
    if (linesEnabled) createPaylines();
}

void SlotLines::displayLines(int upTo) {
    if (!linesEnabled) return;
    for (std::size_t i = 0; i < lineRenderers.size(); ++i) lineRenderers[i]->setActive(static_cast<int>(i) < upTo);
}

void SlotLines::hideLines() {
    if (!linesEnabled) return;
    for (engine::SceneObject* line : lineRenderers) line->setActive(false);
}

void SlotLines::showOnlyLine(int lineNumber) {
    if (!linesEnabled) return;
    for (std::size_t i = 0; i < lineRenderers.size(); ++i)
        lineRenderers[i]->setActive(static_cast<int>(i) == lineNumber);
}

void SlotLines::createPaylines() {
    if (slot == nullptr) return;
    lineContainer = &engine().createObject("Lines", &object());
    lineRenderers.reserve(slot->lines.size());
    for (std::size_t n = 0; n < slot->lines.size(); ++n) {
        int lineNumber = static_cast<int>(n);
        // The points come first: their depth counts the line objects built before this one.
        std::vector<engine::Vec3> points = createPoints(lineNumber);
        engine::SceneObject& line = engine().createObject("Line" + std::to_string(n), lineContainer);
        lineRenderers.push_back(&line);
        line.setActive(false);
        // A line that cannot be drawn keeps its empty object, so that index n stays line n.
        if (points.empty()) continue;
        drawBoth(lineNumber, points);
        std::reverse(points.begin(), points.end());
        drawBoth(lineNumber, points);
    }
}

void SlotLines::drawBoth(int lineNumber, const std::vector<engine::Vec3>& points) {
    // Each line in its own colour, the one the paytable's diagram of it shows, so a player can tell which paid.
    const engine::Color color = core::paylineColor(static_cast<std::size_t>(lineNumber));
    engine::LineRenderer& line = createLineRenderer(lineNumber, points, payLineWidth, color, color);
    if (strokeWidth <= 0) return;
    // The outline is made after its line at the same depth, but lies beneath it, so it shows only as a rim.
    createLineRenderer(lineNumber, points, payLineWidth + strokeWidth, strokeColor, strokeColor).sortingOrder =
        line.sortingOrder - 1;
}

std::vector<engine::Vec3> SlotLines::createPoints(int lineNumber) {
    const std::vector<int>& rows = slot->lines[static_cast<std::size_t>(lineNumber)].positions;
    if (rows.empty()) {
        slot->logConfigError("Payline " + std::to_string(lineNumber) + " has no rows, so it is not drawn");
        return {};
    }
    float z = linesZorder - LINE_DEPTH_STEP * static_cast<float>(lineRenderers.size());
    std::vector<engine::Vec3> points;
    points.reserve(rows.size() + 2);
    const core::SlotReel* last = nullptr;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        auto reel = slot->reels.find(static_cast<int>(k));
        if (reel == slot->reels.end() || rows[k] < 0 ||
            static_cast<std::size_t>(rows[k]) >= reel->second->symbols.size()) {
            slot->logConfigError("Payline " + std::to_string(lineNumber) + " names row " + std::to_string(rows[k]) +
                                 " of reel " + std::to_string(k + 1) +
                                 ", which the reels do not have, so it is not drawn");
            return {};
        }
        last = reel->second;
        float x = last->transform().position().x;
        float y = last->symbols[static_cast<std::size_t>(rows[k])]->transform().position().y;
        if (k == 0) points.push_back({x - last->symbolWidth / 2, y, z});
        points.push_back({x, y, z});
    }
    // The lead-out continues at the last reel's height, to the reel's outer edge like the lead-in, inside the frame.
    points.push_back({last->transform().position().x + last->symbolWidth / 2, points.back().y, z});
    return points;
}

engine::LineRenderer& SlotLines::createLineRenderer(int lineNumber, const std::vector<engine::Vec3>& points,
                                                    float width, engine::Color c1, engine::Color c2) {
    auto n = static_cast<std::size_t>(lineNumber);
    engine::SceneObject& polyline = engine().createObject("Line_" + std::to_string(n), lineRenderers[n]);
    auto& renderer = polyline.addComponent<engine::LineRenderer>();
    if (linesShader) renderer.material = engine::Material::fromShader(*linesShader);
    renderer.startColor = c1;
    renderer.endColor = c2;
    renderer.startWidth = width;
    renderer.endWidth = width;
    std::size_t count = slot->lines[n].positions.size() + 2;
    renderer.setPositionCount(count);
    for (std::size_t i = 0; i < points.size() && i < count; ++i) renderer.setPosition(i, points[i]);
    return renderer;
}

}  // namespace wins
