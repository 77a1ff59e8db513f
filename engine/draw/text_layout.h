// How a block of text is placed: which point of the block lies at its origin
// (the anchor), and how its lines line up with each other (the alignment).
#pragma once

namespace engine {

enum class TextAnchor {
    upperLeft,
    upperCenter,
    upperRight,
    middleLeft,
    middleCenter,
    middleRight,
    lowerLeft,
    lowerCenter,
    lowerRight,
};

enum class TextAlignment { left, center, right };

}  // namespace engine
