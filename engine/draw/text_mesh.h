// Text drawn in world space, at its object's place. The MeshRenderer on the
// same object gives its sorting layer and order; add one beside it.
#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/draw/text_layout.h"
#include "engine/scene/component.h"

namespace engine {

class MeshRenderer;

class TextMesh : public Component {
public:
    std::string text;
    // The font asset's name; empty for the backend's default font.
    std::string font;
    // Point size of the glyphs; 0 takes the font's own size.
    int fontSize = 0;
    // World units per point, scaling the whole text.
    float characterSize = 1;
    Color color = Color::white();
    TextAnchor anchor = TextAnchor::upperLeft;
    TextAlignment alignment = TextAlignment::left;

    // The MeshRenderer beside it, or nullptr.
    MeshRenderer* renderer() const;
};

}  // namespace engine
