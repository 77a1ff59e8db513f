// SlotLines: draws the machine's paylines as polylines across the reels.
//
// When the component starts it builds, under a container "Lines", one hidden
// object per payline ("Line0", "Line1", ...), each holding the line drawn in
// both directions in the line's own colour (core::paylineColor; the machine's
// payLineColor1 and payLineColor2 are read with its file but no longer drawn),
// each with an outline when strokeWidth is positive. A line starts at the
// outer edge of the first reel, passes through every reel at the height of
// its row and ends at the outer edge of the last reel, so both ends stay
// inside the reels' frame; each later line lies a little nearer the viewer. The lines are built
// from the symbols standing on the reels at that moment and do not follow the
// reels afterwards: displayLines and hideLines only switch them on and off.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/payline_look.h"
#include "core/slot_parts.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace core {
class Slot;
}

namespace engine {
class LineRenderer;
}

namespace wins {

class SlotLines : public engine::Component, public core::PaylineDisplay, public core::PaylineLook {
public:
    core::Slot* slot = nullptr;
    // One object per payline; index n belongs to line n.
    std::vector<engine::SceneObject*> lineRenderers;
    engine::SceneObject* lineContainer = nullptr;

    SlotLines() = default;
    // A copy keeps the look of the lines and builds its own.
    SlotLines(const SlotLines& other);

    // Shows the lines below upTo and hides the others.
    void displayLines(int upTo) override;
    // Hides every line.
    void hideLines() override;
    // Shows the one line and hides the others; hides them all for a line the machine does not have.
    void showOnlyLine(int lineNumber);
    // Builds the container, one hidden object per payline and its polylines.
    void createPaylines();
    // The points of a line, lead-in and lead-out included; empty when the line cannot be drawn.
    std::vector<engine::Vec3> createPoints(int lineNumber);
    // Adds one polyline through the points to the object of the line, and returns it.
    engine::LineRenderer& createLineRenderer(int lineNumber, const std::vector<engine::Vec3>& points, float width,
                                             engine::Color c1, engine::Color c2);

protected:
    void onStarted() override;

private:
    // The line and its outline along the points, in the order line, outline.
    void drawBoth(int lineNumber, const std::vector<engine::Vec3>& points);
};

}  // namespace wins
