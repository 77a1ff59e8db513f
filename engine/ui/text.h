// A UI text label, laid out in its element's rectangle.
#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/draw/text_layout.h"
#include "engine/scene/component.h"

namespace engine {

class Text : public Component {
public:
    std::string text;
    // The font asset's name; empty for the backend's default font.
    std::string font;
    int fontSize = 14;
    Color color = Color::black();
    // Where the text sits in the rectangle.
    TextAnchor alignment = TextAnchor::upperLeft;
    bool raycastTarget = false;
};

}  // namespace engine
