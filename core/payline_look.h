// The look of a machine's paylines: authored in its machine file and carried
// by the component that draws them.
#pragma once

#include <optional>
#include <string>

#include "engine/base/math.h"

namespace core {

struct PaylineLook {
    // When false no line is built, and showing or hiding does nothing.
    bool linesEnabled = true;
    // Depth of the first line's points.
    float linesZorder = -0.001F;
    // When set, every polyline draws with a new material of this shader; none draws with the renderer's default.
    std::optional<std::string> linesShader;
    float payLineWidth = 0.1F;
    // Extra width of the outline drawn with each line; 0 or less draws none.
    float strokeWidth = 0.075F;
    // Read from machine files, which may keep them; each line is drawn in its own colour (payline_colors.h).
    engine::Color payLineColor1 = engine::Color::white();
    engine::Color payLineColor2 = engine::Color::white();
    engine::Color strokeColor = engine::Color::black();
};

}  // namespace core
